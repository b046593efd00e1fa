#include "drill/judge.h"

#include "settings/app_settings.h"
#include "base/sys.h"
#include "drill/custom_words.h"
#include "drill/drill_session.h"

JudgeOutlets JudgeIo;

namespace {

constexpr char16_t kBackspace = 8;

Side Other(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

// The current word, with ch appended while a word is being typed.
std::u16string Candidate(char16_t ch) {
  std::u16string s = App_GetCurrentWord();
  if (AppDrill.JudgeState.inWord) s += ch;
  return s;
}

}  // namespace

uint32_t App_JudgeClock() {
  return JudgeIo.system ? JudgeIo.system->TickCount() : kwsys::TickCount();
}

void App_SoundAlert() {
  if (AppSettings.AlertEnabled == 0) return;
  if (JudgeIo.system)
    JudgeIo.system->SoundTone();
  else
    kwsys::Tone(kAlertFrequency, kAlertDuration);
}

std::u16string App_CurrentWordOfLine(const std::u16string& line) {
  const std::u16string head = line.substr(0, kCurrentWordLineChars);
  const size_t space = head.rfind(u' ');
  return space == std::u16string::npos ? head : head.substr(space + 1);
}

std::u16string App_GetCurrentWord() {
  if (!JudgeIo.typingArea) return std::u16string();
  return App_CurrentWordOfLine(JudgeIo.typingArea->CaretLineText());
}

void App_JudgeTypedChar(char16_t ch, int32_t keyCode) {
  if (JudgeIo.clearCommand) JudgeIo.clearCommand->Enable();
  switch (AppSettings.Mode) {
    case ModeHands:
    case ModeCrossing: Mode12_OnChar(ch, keyCode); break;
    case ModeCustom: Mode3_OnChar(ch, keyCode); break;
    case ModeTests:
      if (JudgeIo.testMode) JudgeIo.testMode->OnTestChar(ch, keyCode);
      break;
    default: break;
  }
}

void Mode12_OnChar(char16_t ch, int32_t keyCode) {
  const int32_t previous = AppDrill.JudgeState.previousKey;
  if (ch == u' ') Mode12_SelectTypedWord();
  if (previous == kNoKey || previous == kKeySpace) {
    AppDrill.JudgeState.inWord = true;
    Mode12_CheckPrefix(ch);
  }
  if (previous != kKeySpace) {
    if (previous != kNoKey && keyCode != kKeySpace) Mode12_CheckPrefix(ch);
    if (keyCode == kKeySpace) {
      AppDrill.JudgeState.inWord = false;
      Mode12_CheckPrefix(ch);
    }
  }
  AppDrill.JudgeState.previousKey = keyCode;
}

void Mode12_CheckPrefix(char16_t ch) {
  const std::u16string s = Candidate(ch);
  SideListSearch* lists = JudgeIo.sideLists;
  bool found = false;
  if (lists) {
    found = lists->FindPrefix(AppDrill.JudgeState.currentSide, s) >= 0;
    if (!found && lists->FindPrefix(Other(AppDrill.JudgeState.currentSide), s) >= 0) {
      AppDrill.JudgeState.currentSide = Other(AppDrill.JudgeState.currentSide);
      found = true;
    }
  }
  if (!found && ch != kBackspace) App_SoundAlert();
}

void Mode12_SelectTypedWord() {
  SideListSearch* lists = JudgeIo.sideLists;
  if (!lists) return;
  const std::u16string word = App_GetCurrentWord();
  int index = lists->FindExact(AppDrill.JudgeState.currentSide, word);
  if (index < 0) {
    index = lists->FindExact(Other(AppDrill.JudgeState.currentSide), word);
    if (index < 0) return;
    AppDrill.JudgeState.currentSide = Other(AppDrill.JudgeState.currentSide);
  }
  lists->SelectAndScrollToTop(AppDrill.JudgeState.currentSide, index);
}

float App_WordSeconds(uint32_t start, uint32_t end) {
  // Modular difference: a word typed across the wrap of the 32-bit clock
  // still gets its real, positive time.
  const uint32_t elapsed = end - start;
  return static_cast<float>(static_cast<double>(elapsed) / 1000.0);
}

void Mode3_OnChar(char16_t ch, int32_t keyCode) {
  const int32_t previous = AppDrill.JudgeState.previousKey;
  if (previous == kNoKey || previous == kKeySpace) {
    AppDrill.JudgeState.wordStart = App_JudgeClock();
    AppDrill.JudgeState.inWord = true;
    Mode3_CheckPrefix(ch);
  }
  if (previous != kKeySpace) {
    if (previous != kNoKey && keyCode != kKeySpace) Mode3_CheckPrefix(ch);
    if (keyCode == kKeySpace) {
      const uint32_t end = App_JudgeClock();
      AppDrill.JudgeState.inWord = false;
      Mode3_CheckPrefix(ch);
      const std::u16string word = App_GetCurrentWord();
      const int index = Mode3_FindWord(word);
      if (index < 0) {
        AppDrill.JudgeState.wordErrors = 0;
      } else {
        if (AppDrill.JudgeState.wordErrors == 0) ++AppDrill.JudgeState.correctStreak;
        const float seconds = App_WordSeconds(AppDrill.JudgeState.wordStart, end);
        CustomWordRecord& record = AppDrill.CustomWords[index];
        record.totalTime += seconds;
        record.lastTime = seconds;
        record.totalErrors =
            static_cast<int16_t>(record.totalErrors + AppDrill.JudgeState.wordErrors);
        record.lastErrors = AppDrill.JudgeState.wordErrors;
        ++record.typedCount;
        Mode3_UpdateWordRow(index);
        if (AppSettings.DropWord != 0 &&
            AppDrill.JudgeState.correctStreak >= AppSettings.DropWord) {
          Mode3_RemoveWord(word);
          AppDrill.JudgeState.correctStreak = 0;
        }
        AppDrill.JudgeState.wordErrors = 0;
      }
    }
  }
  AppDrill.JudgeState.previousKey = keyCode;
}

void Mode3_CheckPrefix(char16_t ch) {
  if (ch == kBackspace || Mode3_IsCustomPrefix(Candidate(ch))) return;
  AppDrill.JudgeState.wordErrors = static_cast<int16_t>(AppDrill.JudgeState.wordErrors + 1);
  AppDrill.JudgeState.correctStreak = 0;
  App_SoundAlert();
}
