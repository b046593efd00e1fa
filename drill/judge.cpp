/*
 * Implements the typing judges, which see each typed character before the typing area inserts it.
 * JudgeTypedChar enables Clear and passes the character to the screen's judge. The word-list judge
 * checks the word so far against the two side lists, switching sides when only the other side has
 * it, and selects a finished word. The custom-words judge checks against the custom table, times
 * and counts each recorded word, and removes it once the error-free streak reaches DropWord. Both
 * judges share a JudgeStateRecord, whose previousKey marks word boundaries, and reach text, lists,
 * clock and tone only through JudgeOutlets.
 */
#include "drill/judge.h"

#include "settings/app_settings.h"
#include "base/sys.h"
#include "drill/custom_words.h"

namespace {

// The Backspace character, which never counts as a wrong key for either judge.
constexpr char16_t kBackspace = 8;

Side Other(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

}  // namespace

uint32_t JudgeClock(JudgeSystem* system) {
  return system ? system->TickCount() : kwsys::TickCount();
}

void App_SoundAlert(const AppSettingsRecord& settings, JudgeSystem* system) {
  if (settings.AlertEnabled == 0) return;
  if (system)
    system->SoundTone();
  else
    kwsys::Tone(kAlertFrequency, kAlertDuration);
}

std::u16string CurrentWordOfLine(const std::u16string& line) {
  // Only the first 100 characters count: with 98 letters, a space and bc, the word is b. A head
  // with no space is the word as a whole.
  const std::u16string head = line.substr(0, kCurrentWordLineChars);
  const size_t space = head.rfind(u' ');
  return space == std::u16string::npos ? head : head.substr(space + 1);
}

void JudgeTypedChar(KeystrokeJudge* judge, ClearCommand* clear, char16_t ch, int32_t keyCode) {
  if (clear) clear->Enable();
  if (judge) judge->OnChar(ch, keyCode);
}

float WordSeconds(uint32_t start, uint32_t end) {
  // Modular difference: a word typed across the wrap of the 32-bit clock
  // still gets its real, positive time.
  const uint32_t elapsed = end - start;
  // The division is done in double before the final rounding to float. For example, start
  // 0xFFFFFE00 and end 0x000003DC differ by 1500 ms, giving 1.5 s.
  return static_cast<float>(static_cast<double>(elapsed) / 1000.0);
}

// ------------------------------------------------------------ DrillJudge ---

DrillJudge::DrillJudge(JudgeStateRecord& state, const AppSettingsRecord& settings, JudgeOutlets io)
    : state_(state), settings_(settings), io_(io) {}

std::u16string DrillJudge::GetCurrentWord() {
  if (!io_.typingArea) return std::u16string();
  return CurrentWordOfLine(io_.typingArea->CaretLineText());
}

std::u16string DrillJudge::Candidate(char16_t ch) {
  std::u16string s = GetCurrentWord();
  // On a closing Space inWord is already false, so the candidate is the finished word without the
  // space.
  if (state_.inWord) s += ch;
  return s;
}

// --------------------------------------------------------- WordListJudge ---

void WordListJudge::OnChar(char16_t ch, int32_t keyCode) {
  // Word boundaries come from the previous key code. kKeySpace matches only an unrepeated Space,
  // so a held Space carries the repeat flag and is judged as a letter.
  const int32_t previous = state_.previousKey;
  // A Space selects the word before the space is inserted, so the current word is still the one
  // just typed.
  if (ch == u' ') SelectTypedWord();
  // After no key or a Space, the keystroke starts a word and is judged here.
  if (previous == kNoKey || previous == kKeySpace) {
    state_.inWord = true;
    CheckPrefix(ch);
  }
  // Inside a word, each non-Space key is judged again with its letter, and an unrepeated Space
  // ends the word and judges it without the space. A very first Space is judged both ways; a Space
  // after a Space only starts a word of one space.
  if (previous != kKeySpace) {
    if (previous != kNoKey && keyCode != kKeySpace) CheckPrefix(ch);
    if (keyCode == kKeySpace) {
      state_.inWord = false;
      CheckPrefix(ch);
    }
  }
  state_.previousKey = keyCode;
}

void WordListJudge::CheckPrefix(char16_t ch) {
  const std::u16string s = Candidate(ch);
  SideListSearch* lists = io_.sideLists;
  bool found = false;
  if (lists) {
    found = lists->FindPrefix(state_.currentSide, s) >= 0;
    // When only the other side has the prefix, that side becomes current, so later keys search it
    // first.
    if (!found && lists->FindPrefix(Other(state_.currentSide), s) >= 0) {
      state_.currentSide = Other(state_.currentSide);
      found = true;
    }
  }
  // Backspace is searched too, but it never alerts.
  if (!found && ch != kBackspace) SoundAlert();
}

void WordListJudge::SelectTypedWord() {
  SideListSearch* lists = io_.sideLists;
  if (!lists) return;
  const std::u16string word = GetCurrentWord();
  // The exact match is tried on the current side first, then on the other side, which becomes
  // current if it matches; no match selects nothing.
  int index = lists->FindExact(state_.currentSide, word);
  if (index < 0) {
    index = lists->FindExact(Other(state_.currentSide), word);
    if (index < 0) return;
    state_.currentSide = Other(state_.currentSide);
  }
  lists->SelectAndScrollToTop(state_.currentSide, index);
}

// ------------------------------------------------------ CustomWordsJudge ---

CustomWordsJudge::CustomWordsJudge(JudgeStateRecord& state, const AppSettingsRecord& settings,
                                   CustomWordList& list, JudgeOutlets io)
    : DrillJudge(state, settings, io), list_(list) {}

void CustomWordsJudge::OnChar(char16_t ch, int32_t keyCode) {
  const int32_t previous = state_.previousKey;
  if (previous == kNoKey || previous == kKeySpace) {
    // The word's clock starts at its first key.
    state_.wordStart = Clock();
    state_.inWord = true;
    CheckPrefix(ch);
  }
  if (previous != kKeySpace) {
    if (previous != kNoKey && keyCode != kKeySpace) CheckPrefix(ch);
    if (keyCode == kKeySpace) {
      // The end tick is taken before the closing check and lookup, so the word's time ends at the
      // Space key itself.
      const uint32_t end = Clock();
      state_.inWord = false;
      CheckPrefix(ch);
      const std::u16string word = GetCurrentWord();
      // The lookup is exact and case-sensitive. A word not in the table is not recorded, leaves
      // the streak as it was, and has its errors dropped.
      const int index = list_.FindWord(word);
      if (index < 0) {
        state_.wordErrors = 0;
      } else {
        // Only an error-free word extends the streak; a wrong key in the word has already reset it
        // to 0.
        if (state_.wordErrors == 0) ++state_.correctStreak;
        const float seconds = WordSeconds(state_.wordStart, end);
        CustomWordRecord& record = list_.Words()[index];
        record.totalTime += seconds;
        record.lastTime = seconds;
        record.totalErrors = static_cast<int16_t>(record.totalErrors + state_.wordErrors);
        record.lastErrors = state_.wordErrors;
        ++record.typedCount;
        list_.UpdateWordRow(index);
        // A DropWord of 0 never removes, and a negative one removes every recorded word because
        // even a streak of 0 reaches it. With DropWord 3, typing cat, dog, cat brings the streak
        // to 3 and removes cat, then the streak restarts from 0.
        if (settings_.DropWord != 0 && state_.correctStreak >= settings_.DropWord) {
          // The word is removed by its text, not its index; the record reference above is not used
          // after this point.
          list_.RemoveWord(word);
          state_.correctStreak = 0;
        }
        state_.wordErrors = 0;
      }
    }
  }
  state_.previousKey = keyCode;
}

void CustomWordsJudge::CheckPrefix(char16_t ch) {
  // Backspace is never an error and leaves the streak alone. Any other key whose candidate is no
  // prefix of a table word adds one error, ends the streak and alerts, though the tone sounds only
  // when enabled.
  if (ch == kBackspace || list_.IsCustomPrefix(Candidate(ch))) return;
  state_.wordErrors = static_cast<int16_t>(state_.wordErrors + 1);
  state_.correctStreak = 0;
  SoundAlert();
}
