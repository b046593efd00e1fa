/*
 * Judges each typed character against the lesson text while keeping typed_ as a copy of what the
 * typing area holds. Type updates typed_ and credits keys_; Next reads the same state to name the
 * key and modifiers to press; Result turns it into speed and accuracy, which Lessons_Judge grades.
 * The clock runs from the first accepted keystroke to the right keystroke that completes the text.
 */
#include "lessons/lesson_session.h"

#include <utility>

#include "typingtest/test_metrics.h"

LessonSession::LessonSession(const Course& course, size_t index, std::u16string text)
    : course_(course), index_(index), text_(std::move(text)) {}

bool LessonSession::OnText() const {
  // True while typed_ is a prefix of text_; a wrong character left in the area makes it false
  // until erased.
  return typed_.size() <= text_.size() && text_.compare(0, typed_.size(), typed_) == 0;
}

void LessonSession::DeadKey(char16_t ch) {
  if (!finished_) deadKey_ = ch;
}

Keystroke LessonSession::Type(char16_t ch, uint32_t tick) {
  deadKey_ = 0;
  if (finished_) return Keystroke::Ignored;
  // Ctrl+Enter's line feed breaks the line as Enter does; other control
  // characters (Ctrl+C...) put nothing into the area.
  if (ch == u'\n') ch = u'\r';
  // Ignored control characters return before the clock starts, so Ctrl+C neither starts the clock
  // nor counts as a keystroke.
  if (ch < 0x20 && ch != u'\b' && ch != u'\t' && ch != u'\r') return Keystroke::Ignored;
  if (!started_) {
    started_ = true;
    startTick_ = tick;
  }
  // Right only when nothing wrong stands before it, so a correct character typed after an
  // uncorrected mistake is still Wrong.
  const bool right = ch != u'\b' && OnText() && typed_.size() < text_.size() && text_[typed_.size()] == ch;
  // Credited before typed_ changes, so keys_ sees the area as it was when the key was pressed.
  keys_.Credit(text_, typed_, ch, right, tick);
  if (ch == u'\b') {
    // The edit control takes a line end back whole.
    const bool lineEnd = typed_.size() >= 2 && typed_.compare(typed_.size() - 2, 2, u"\r\n") == 0;
    // "ab\r\n" becomes "ab"; an empty area stays empty.
    typed_.resize(typed_.size() - (lineEnd ? 2 : typed_.empty() ? 0 : 1));
    return Keystroke::Erase;
  }
  if (ch == u'\r')
    typed_ += u"\r\n";
  else
    typed_ += ch;
  // A wrong key can bring typed_ to the text's length without finishing.
  if (right && typed_.size() == text_.size()) {
    finished_ = true;
    endTick_ = tick;
  }
  return right ? Keystroke::Right : Keystroke::Wrong;
}

NextKey LessonSession::Next() const {
  NextKey next;
  if (finished_) return next;
  const KeyboardLayout& layout = *course_.layout;
  if (!OnText()) {
    next.ch = u'\b';
    next.key = Lessons_RoleKey(layout, KeyRole::Backspace);
    if (next.key) next.strokes.push_back(KeyStroke{next.key, false, false, next.ch, false});
  } else if (typed_.size() < text_.size()) {
    next.ch = text_[typed_.size()];
    next.strokes = Progress_Keystrokes(layout, next.ch);
    // The dead key of a two-press letter down: its letter's key is next.
    if (next.strokes.size() == 2 && next.strokes[0].dead && deadKey_ == next.strokes[0].ch) next.stroke = 1;
    if (!next.strokes.empty()) next.key = next.strokes[next.stroke].key;
  }
  if (!next.key) return next;
  const KeyStroke& stroke = next.strokes[next.stroke];
  next.place = Lessons_KeyPlace(layout, next.key);
  next.finger = next.key->finger;
  if (stroke.shift) {
    const KeyHand hand = Lessons_FingerHand(next.key->finger);
    // The Shift on the hand opposite the key's finger: F (left index) takes the right Shift.
    next.shift = Lessons_RoleKey(layout, KeyRole::Shift, hand == KeyHand::Left ? KeyHand::Right : KeyHand::Left);
    next.shiftPlace = Lessons_KeyPlace(layout, next.shift);
  }
  if (stroke.altgr) {
    next.altgr = Lessons_RoleKey(layout, KeyRole::AltGr);
    next.altgrPlace = Lessons_KeyPlace(layout, next.altgr);
  }
  return next;
}

LessonResult LessonSession::Result() const {
  LessonResult r;
  r.elapsedMs = finished_ ? endTick_ - startTick_ : 0;
  // Until finished, elapsed time is 0 and characters come from what is typed so far.
  r.characters = CountTypedText(finished_ ? text_ : typed_).characters;
  r.words = TypicalWordCount(r.characters);
  r.cpm100 = HundredthsPerMinute(r.characters, r.elapsedMs);
  r.wpm100 = HundredthsPerMinute(r.words, r.elapsedMs);
  r.keystrokes = keys_.Presses();
  r.mistakes = keys_.Errors();
  r.accuracy100 =
      r.keystrokes == 0 ? 0 : static_cast<int32_t>((r.keystrokes - r.mistakes) * 10000 / r.keystrokes);
  return r;
}

LessonVerdict Lessons_Judge(const LessonResult& result, int targetCpm) {
  const bool accurate = result.accuracy100 >= kPassAccuracy100;
  // A target of 100 CPM needs cpm100 of at least 10000.
  const bool fast = result.cpm100 >= static_cast<int64_t>(targetCpm) * 100;
  if (accurate && fast) return LessonVerdict::Passed;
  if (accurate) return LessonVerdict::ImproveSpeed;
  return fast ? LessonVerdict::ImproveAccuracy : LessonVerdict::ImproveBoth;
}
