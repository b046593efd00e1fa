#include "typingtest/test_flow.h"

#include <cstdint>

#include "progress/test_progress.h"
#include "settings/app_settings.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_metrics.h"
#include "drill/judge_state.h"
#include "drill/drill_session.h"
#include "typingtest/test_session.h"


namespace {

using namespace mode4id;

// Keys after which the next character begins a word: none yet, Enter, and a
// Space bar press that is not an auto-repeat.
bool EndsWordBefore(int32_t key) { return key == kNoKey || key == kKeyEnter || key == kKeySpace; }
bool IsWordEndKey(int32_t key) { return key == kKeySpace || key == kKeyEnter; }

// Error counts stop at their largest value instead of wrapping negative.
void CountError(int16_t& counter) {
  if (counter < INT16_MAX) ++counter;
}

bool IsClosingPunctuation(char16_t c) {
  switch (c) {
    case u',': case u'.': case u'?': case u'!': case u':':
    case u';': case u')': case u'}': case u'"': case u']':
      return true;
    default:
      return false;
  }
}

// The part shared by start and stop: the result panel goes, and a widened
// window is brought back to the narrow size with empty labels.
void StartStopHead(TestWindow& window) {
  AppTest.TestState.ResultsPanelShown = false;
  if (window.MainWindowWidth() != kNarrowWindowWidth) {
    for (int row = 0; row < kResultRows; ++row) window.SetResultRow(row, u"", u"");
    window.NarrowMainWindow();
  }
}

void StartBranch(TestWindow& window) {
  AppTest.TestState.TestRunning = true;
  window.SetMenuItemEnabled(kMenuStats, false);
  window.SetMenuItemEnabled(kMenuReport, false);
  AppTest.TestState.startTick = window.TickCount();
  // The first word of a test may begin without a Space before it (the
  // previous test ended on a full stop); it is timed from the start rather
  // than from a word of the previous test.
  AppDrill.JudgeState.wordStart = AppTest.TestState.startTick;
  AppTest.TestState.keystrokeCount = 0;
  AppTest.TestState.totalErrors = 0;
  TestProgress.BeginTest();
  window.SetResultRow(0, u"", u"");
}

void StopBranch(TestWindow& window) {
  AppTest.TestState.TestRunning = false;
  AppTest.TestState.endTick = window.TickCount();
  Mode4_ShowResults(window);
}

// The start as the Start/Stop command performs it.
void StartAsCommand(TestWindow& window) {
  window.SetButtonImage(kButtonStartStop, kImageStop);
  window.SetButtonEnabled(kButtonOpen, false);
  Mode4_StartStopTest(window);
  AppTest.TestState.TestRunning = true;
  window.SetMenuItemText(kMenuStartStop, Mode4_String(kStrStopTest));
}

void RecordTypedWord(TestWindow& window, uint32_t now) {
  const std::u16string word = Mode4_TypedWord(window.CaretLineText());
  for (TestWord& entry : AppTest.TestWordTable) {
    if (entry.text != word) continue;
    const uint32_t elapsed = now - AppDrill.JudgeState.wordStart;
    entry.time = static_cast<float>(elapsed * 0.001);
    entry.errors = AppDrill.JudgeState.wordErrors;
    break;
  }
}

}  // namespace

std::u16string Mode4_ReadTypingArea(TestWindow& window) {
  std::u16string text = window.TypingAreaText();
  if (text.size() > kMaxTypedUnits) text.resize(kMaxTypedUnits);
  return text;
}

void Mode4_StartStopTest(TestWindow& window) {
  const bool stopping = AppTest.TestState.TestRunning;
  StartStopHead(window);
  if (stopping)
    StopBranch(window);
  else
    StartBranch(window);
}

void Mode4_StartStopCommand(TestWindow& window) {
  const int image = window.ButtonImage(kButtonStartStop);
  if (image == kImageStart) {
    StartAsCommand(window);
  } else if (image == kImageStop) {
    window.SetButtonImage(kButtonStartStop, kImageStart);
    window.SetButtonEnabled(kButtonOpen, true);
    window.FocusTypingArea();
    if (Mode4_ReadTypingArea(window) == AppTest.ReferenceText)
      window.SetButtonEnabled(kButtonStats, true);
    Mode4_StartStopTest(window);
    AppTest.TestState.TestRunning = false;
    window.SetMenuItemText(kMenuStartStop, Mode4_String(kStrStartTest));
  }
}

namespace {

// The key check over the typing area's text as already read for this
// keystroke, so that a keystroke reads the control once.
bool CheckTestKeyAgainst(TestWindow& window, const std::u16string& typed, char16_t ch) {
  window.FocusTypingArea();
  const std::u16string candidate = typed + ch;
  const bool onTheText = candidate.size() <= AppTest.ReferenceText.size() &&
                         AppTest.ReferenceText.compare(0, candidate.size(), candidate) == 0;
  if (!onTheText) {
    if (ch == u'\b') return false;
    CountError(AppDrill.JudgeState.wordErrors);
    CountError(AppTest.TestState.totalErrors);
    if (AppSettings.AlertEnabled) window.SoundAlert();
    return false;
  }
  if (candidate.size() < AppTest.ReferenceText.size()) return true;

  // The whole text is typed.
  if (AppTest.TestState.TestRunning) {
    Mode4_StartStopTest(window);
    window.SetButtonImage(kButtonStartStop, kImageStart);
    window.SetButtonEnabled(kButtonOpen, true);
    window.SetButtonEnabled(kButtonStats, true);
    window.SetMenuItemText(kMenuStartStop, Mode4_String(kStrStartTest));
    window.SetMenuItemEnabled(kMenuStats, true);
    window.SetMenuItemEnabled(kMenuReport, true);
  }
  AppTest.TestState.ResultsPanelShown = true;
  window.ExpandMainWindow();
  if (AppSettings.H1D_Show) window.ShowStatsHint();
  return true;
}

}  // namespace

bool Mode4_CheckTestKey(TestWindow& window, char16_t ch) {
  return CheckTestKeyAgainst(window, Mode4_ReadTypingArea(window), ch);
}

void Mode4_OnChar(TestWindow& window, char16_t ch, int32_t key) {
  const int32_t previous = AppDrill.JudgeState.previousKey;
  const std::u16string typed = Mode4_ReadTypingArea(window);
  const bool completes = typed + ch == AppTest.ReferenceText;

  if (AppTest.TestState.keystrokeCount == 0 && !AppTest.TestState.TestRunning)
    StartAsCommand(window);

  // Key statistics take the keystrokes of a running test; a completing one
  // goes in before its check stops the test and saves them.
  const bool credit = AppTest.TestState.TestRunning;
  const uint32_t tick = credit ? window.TickCount() : 0;
  if (credit && completes) TestProgress.Credit(AppTest.ReferenceText, typed, ch, true, tick);

  bool right = false;
  if (EndsWordBefore(previous) && !completes) {
    // Word start.
    AppDrill.JudgeState.wordStart = window.TickCount();
    AppDrill.JudgeState.inWord = true;
    right = CheckTestKeyAgainst(window, typed, ch);
  } else if (!IsWordEndKey(key) && !completes) {
    // Inside a word.
    right = CheckTestKeyAgainst(window, typed, ch);
  } else {
    // Word end: a Space or Enter after a character of a word, or the last
    // character of the text.
    const uint32_t now = window.TickCount();
    if (CheckTestKeyAgainst(window, typed, ch)) {
      RecordTypedWord(window, now);
      AppDrill.JudgeState.wordErrors = 0;
      AppDrill.JudgeState.inWord = false;
      right = true;
    }
  }
  if (credit && !completes) TestProgress.Credit(AppTest.ReferenceText, typed, ch, right, tick);

  ++AppTest.TestState.keystrokeCount;
  AppDrill.JudgeState.previousKey = key;
}

std::u16string Mode4_TypedWord(const std::u16string& caretLine) {
  const std::u16string line = caretLine.substr(0, 100);
  const size_t space = line.rfind(u' ');
  std::u16string word = space == std::u16string::npos ? line : line.substr(space + 1);
  if (!word.empty() && IsClosingPunctuation(word.back())) word.pop_back();
  return word;
}

void Mode4_ClearTestArea(TestWindow& window) {
  window.SetButtonEnabled(kButtonClear, false);
  window.SetMenuItemEnabled(kMenuClear, false);
  AppTest.TestState.keystrokeCount = 0;
  window.ClearTypingArea();
  window.SetButtonEnabled(kButtonStats, false);
  window.SetMenuItemEnabled(kMenuStats, false);
}
