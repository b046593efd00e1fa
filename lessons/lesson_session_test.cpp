#include "lessons/lesson_session.h"

#include <gtest/gtest.h>

#include <string>

#include "base/languages.h"
#include "typingtest/test_metrics.h"

namespace {

// Types text at one keystroke every stepMs from tick 1000.
void TypeAll(LessonSession& s, const std::u16string& keys, uint32_t stepMs, uint32_t start = 1000) {
  uint32_t tick = start;
  for (char16_t c : keys) {
    s.Type(c, tick);
    tick += stepMs;
  }
}

TEST(LessonSession, TypedWithoutMistakes) {
  LessonSession s(Lessons_Course(LangEnglish), 0, u"fj jf\r\nff");
  EXPECT_FALSE(s.Started());
  // Enter is one keystroke; the area then holds CR LF.
  TypeAll(s, u"fj jf\rff", 500);
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(s.Typed(), s.Text());
  const LessonResult r = s.Result();
  EXPECT_EQ(r.elapsedMs, 3500u);  // the first keystroke starts the clock
  EXPECT_EQ(r.characters, CountTypedText(s.Text()).characters);
  EXPECT_EQ(r.cpm100, HundredthsPerMinute(r.characters, 3500));
  EXPECT_EQ(r.words, 1);
  EXPECT_EQ(r.wpm100, 1714);  // 1 word in 3.5 s: 17.142857...
  EXPECT_EQ(r.keystrokes, 8u);
  EXPECT_EQ(r.mistakes, 0u);
  EXPECT_EQ(r.accuracy100, 10000);
  // Past the end nothing counts.
  EXPECT_EQ(s.Type(u'f', 99999), Keystroke::Ignored);
  EXPECT_EQ(s.Result().elapsedMs, 3500u);
  EXPECT_EQ(s.Next().ch, 0);
  EXPECT_EQ(s.Next().key, nullptr);
}

// Mistakes go into the area as into the test's, are counted as the key
// statistics count them (the first wrong key after right text), and must be
// erased; Backspace takes a line end back whole.
TEST(LessonSession, MistakesAndCorrections) {
  struct Step {
    char16_t ch;
    Keystroke verdict;
    const char16_t* typed;
    char16_t next;
    uint64_t mistakes;
  } steps[] = {
      {u'a', Keystroke::Right, u"a", u'b', 0},
      {u'x', Keystroke::Wrong, u"ax", u'\b', 1},
      {u'y', Keystroke::Wrong, u"axy", u'\b', 1},  // after a mistake not counted again
      {u'\b', Keystroke::Erase, u"ax", u'\b', 1},
      {u'\b', Keystroke::Erase, u"a", u'b', 1},
      {u'b', Keystroke::Right, u"ab", u'\r', 1},
      {u'\r', Keystroke::Right, u"ab\r\n", u'c', 1},
      {u'\b', Keystroke::Erase, u"ab", u'\r', 1},
      {u'\x03', Keystroke::Ignored, u"ab", u'\r', 1},  // Ctrl+C
      {u'\n', Keystroke::Right, u"ab\r\n", u'c', 1},   // Ctrl+Enter
      {u'\r', Keystroke::Wrong, u"ab\r\n\r\n", u'\b', 2},
      {u'\b', Keystroke::Erase, u"ab\r\n", u'c', 2},
      {u'c', Keystroke::Right, u"ab\r\nc", u'd', 2},
      {u'd', Keystroke::Right, u"ab\r\ncd", 0, 2},
  };
  LessonSession s(Lessons_Course(LangEnglish), 0, u"ab\r\ncd");
  uint32_t tick = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<unsigned>(step.ch));
    EXPECT_EQ(s.Type(step.ch, tick += 100), step.verdict);
    EXPECT_EQ(s.Typed(), step.typed);
    EXPECT_EQ(s.Next().ch, step.next);
    EXPECT_EQ(s.Mistakes(), step.mistakes);
  }
  EXPECT_TRUE(s.Finished());
  // Judged: a x b \r \n(as Enter) \r c d; two of them wrong.
  const LessonResult r = s.Result();
  EXPECT_EQ(r.keystrokes, 8u);
  EXPECT_EQ(r.accuracy100, 7500);
  // The keystrokes for the key statistics: credited to what the text expected.
  const KeyStats& keys = s.Keystrokes();
  EXPECT_EQ(keys.Keys().at(u'b').presses, 2u);
  EXPECT_EQ(keys.Keys().at(u'b').typedInstead.at(u'x'), 1u);
  EXPECT_EQ(keys.Keys().at(u'c').typedInstead.at(u'\r'), 1u);
  EXPECT_EQ(keys.Keys().at(u'\r').presses, 2u);
  EXPECT_EQ(keys.Errors(), 2u);
}

TEST(LessonSession, AWrongFirstKeyStartsTheClockToo) {
  LessonSession s(Lessons_Course(LangEnglish), 0, u"fj");
  EXPECT_EQ(s.Type(u'j', 100), Keystroke::Wrong);
  EXPECT_TRUE(s.Started());
  s.Type(u'\b', 200);
  s.Type(u'\b', 300);  // nothing left to erase
  EXPECT_EQ(s.Typed(), u"");
  s.Type(u'f', 400);
  s.Type(u'j', 1100);
  EXPECT_EQ(s.Result().elapsedMs, 1000u);
  EXPECT_EQ(s.Result().accuracy100, 6666);  // 2 of 3, rounded down
}

// The key to type next: where it is, its finger, and the Shift of the other
// hand for a shifted character.
TEST(LessonSession, NextKeyWithFingerAndShift) {
  struct Case {
    int language;
    const char16_t* text;
    KeyPlace place;
    KeyFinger finger;
    KeyPlace shift;  // {-1, -1}: none
  } cases[] = {
      {LangEnglish, u"f", {2, 4}, KeyFinger::LeftIndex, {-1, -1}},
      {LangEnglish, u"F", {2, 4}, KeyFinger::LeftIndex, {3, 11}},
      {LangEnglish, u"J", {2, 7}, KeyFinger::RightIndex, {3, 0}},
      {LangEnglish, u" ", {4, 3}, KeyFinger::Thumbs, {-1, -1}},
      {LangEnglish, u"\r\n", {2, 12}, KeyFinger::RightLittle, {-1, -1}},
      {LangEnglish, u"?", {3, 10}, KeyFinger::RightLittle, {3, 0}},
      {LangFrench, u".", {3, 9}, KeyFinger::RightMiddle, {3, 0}},
      {LangFrench, u"\x00E9", {0, 2}, KeyFinger::LeftRing, {-1, -1}},
      {LangFrench, u"A", {1, 1}, KeyFinger::LeftLittle, {3, 12}},
      {LangRussian, u"\x0430", {2, 4}, KeyFinger::LeftIndex, {-1, -1}},
      {LangRussian, u",", {3, 10}, KeyFinger::RightLittle, {3, 0}},
      {LangRussian, u"\x0401", {0, 0}, KeyFinger::LeftLittle, {3, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " U+" << std::hex << static_cast<unsigned>(c.text[0]));
    LessonSession s(Lessons_Course(c.language), 0, c.text);
    const NextKey next = s.Next();
    EXPECT_EQ(next.ch, c.text[0]);
    ASSERT_NE(next.key, nullptr);
    EXPECT_EQ(next.place.row, c.place.row);
    EXPECT_EQ(next.place.column, c.place.column);
    EXPECT_EQ(next.finger, c.finger);
    EXPECT_EQ(next.shift != nullptr, c.shift.row >= 0);
    EXPECT_EQ(next.shiftPlace.row, c.shift.row);
    EXPECT_EQ(next.shiftPlace.column, c.shift.column);
    if (next.shift) {
      EXPECT_EQ(next.shift->role, KeyRole::Shift);
    }
  }
  // A wrong character first: Backspace, with the right little finger.
  LessonSession s(Lessons_Course(LangFrench), 0, u"fj");
  s.Type(u'k', 0);
  const NextKey erase = s.Next();
  EXPECT_EQ(erase.ch, u'\b');
  ASSERT_NE(erase.key, nullptr);
  EXPECT_EQ(erase.key->role, KeyRole::Backspace);
  EXPECT_EQ(erase.place.row, 0);
  EXPECT_EQ(erase.place.column, 13);
  EXPECT_EQ(erase.finger, KeyFinger::RightLittle);
}

// A letter after a dead key takes the dead key, then (once WM_DEADCHAR said
// it is down) the letter's key; an AltGr character marks the AltGr key.
// Only the character typed is judged.
TEST(LessonSession, DeadKeysAndAltGr) {
  LessonSession s(Lessons_Course(LangFrench), 0, u"\u00EA@\u00EB");
  struct Step {
    char16_t dead;  // WM_DEADCHAR before looking, 0: none
    KeyPlace place;
    KeyPlace shift, altgr;  // {-1, -1}: none
    size_t stroke;
  };
  const KeyPlace none;
  auto expect = [&](const Step& step) {
    if (step.dead) s.DeadKey(step.dead);
    const NextKey next = s.Next();
    ASSERT_NE(next.key, nullptr);
    EXPECT_EQ(next.place.row, step.place.row);
    EXPECT_EQ(next.place.column, step.place.column);
    EXPECT_EQ(next.shiftPlace.row, step.shift.row);
    EXPECT_EQ(next.shiftPlace.column, step.shift.column);
    EXPECT_EQ(next.altgrPlace.row, step.altgr.row);
    EXPECT_EQ(next.altgrPlace.column, step.altgr.column);
    EXPECT_EQ(next.stroke, step.stroke);
    EXPECT_EQ(next.finger, next.key->finger);
  };
  expect({0, {1, 11}, none, none, 0});       // ^
  expect({u'~', {1, 11}, none, none, 0});    // another dead key: still ^
  expect({u'^', {1, 3}, none, none, 1});     // then e
  EXPECT_EQ(s.Type(u'\u00EA', 1000), Keystroke::Right);
  expect({0, {0, 10}, none, {4, 4}, 0});     // AltGr + à
  EXPECT_EQ(s.Next().altgr->role, KeyRole::AltGr);
  EXPECT_EQ(s.Type(u'@', 1100), Keystroke::Right);
  expect({0, {1, 11}, {3, 0}, none, 0});     // left Shift + ¨
  expect({u'\u00A8', {1, 3}, none, none, 1});  // then e
  // The dead key and a letter it does not mark: judged wrong, the dead key
  // forgotten, Backspace next.
  EXPECT_EQ(s.Type(u'\u00EA', 1200), Keystroke::Wrong);
  EXPECT_EQ(s.Next().ch, u'\b');
  EXPECT_EQ(s.Type(u'\b', 1300), Keystroke::Erase);
  expect({0, {1, 11}, {3, 0}, none, 0});
  s.DeadKey(u'\u00A8');
  EXPECT_EQ(s.Type(u'\u00EB', 1400), Keystroke::Right);
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(s.Result().mistakes, 1u);
}

// The unlocking rule at its boundaries: 95.00% and the target itself pass.
TEST(LessonSession, UnlockingRule) {
  struct Case {
    int32_t accuracy100;
    int64_t cpm100;
    int target;
    LessonVerdict verdict;
  } cases[] = {
      {9500, 10000, 100, LessonVerdict::Passed},
      {10000, 25000, 100, LessonVerdict::Passed},
      {9499, 10000, 100, LessonVerdict::ImproveAccuracy},
      {9500, 9999, 100, LessonVerdict::ImproveSpeed},
      {9499, 9999, 100, LessonVerdict::ImproveBoth},
      {0, 0, 100, LessonVerdict::ImproveBoth},
      {9800, 14999, 150, LessonVerdict::ImproveSpeed},
      {9800, 15000, 150, LessonVerdict::Passed},
      {9800, 3000, 30, LessonVerdict::Passed},
  };
  for (const Case& c : cases) {
    LessonResult r;
    r.accuracy100 = c.accuracy100;
    r.cpm100 = c.cpm100;
    EXPECT_EQ(Lessons_Judge(r, c.target), c.verdict) << c.accuracy100 << " " << c.cpm100 << " " << c.target;
  }
}

// From keystrokes to the verdict with exact figures: 100 characters in one
// minute are 100.00 CPM, a millisecond more falls short; 1 mistake in 20
// keystrokes is 95.00%.
TEST(LessonSession, BoundariesAreExactFromTheKeystrokes) {
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += i % 5 == 4 ? u' ' : u'f';
  text += u"fffff";  // 25 characters
  for (uint32_t last : {15000u, 15001u}) {
    LessonSession s(Lessons_Course(LangEnglish), 0, text);
    s.Type(u'j', 0);  // one mistake...
    s.Type(u'\b', 10);
    for (size_t i = 0; i < text.size(); ++i) s.Type(text[i], i + 1 == text.size() ? last : 100 + static_cast<uint32_t>(i));
    const LessonResult r = s.Result();
    EXPECT_EQ(r.characters, 25);
    EXPECT_EQ(r.accuracy100, 9615);  // 25 of 26
    EXPECT_EQ(r.cpm100, last == 15000 ? 10000 : 9999);
    EXPECT_EQ(Lessons_Judge(r, 100), last == 15000 ? LessonVerdict::Passed : LessonVerdict::ImproveSpeed);
  }
  LessonSession s(Lessons_Course(LangEnglish), 0, u"fffffffffffffffffff");  // 19
  s.Type(u'j', 0);
  s.Type(u'\b', 1);
  TypeAll(s, s.Text(), 10, 2);
  EXPECT_EQ(s.Result().accuracy100, 9500);
  EXPECT_EQ(Lessons_Judge(s.Result(), 1), LessonVerdict::Passed);
}

}  // namespace
