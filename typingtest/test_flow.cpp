#include "typingtest/test_flow.h"

#include <cstdint>

#include "progress/test_progress.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "typingtest/sample_text.h"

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

}  // namespace

TestFlow::TestFlow(TestSession& test, JudgeStateRecord& judge, ProgressSession& progress,
                   const AppSettingsRecord& settings, SettingsState& settingsState,
                   TestWindow& window, TestOutlets outlets)
    : test_(test), judge_(judge), progress_(progress), settings_(settings),
      settingsState_(settingsState), window_(window), io_(outlets) {}

Captions TestFlow::Strings() const { return {io_.strings, settings_.Language}; }

kwsys::LocalTime TestFlow::LocalTime() { return io_.clock ? io_.clock->Now() : kwsys::Now(); }

// The part shared by start and stop: the result panel goes, and a widened
// window is brought back to the narrow size with empty labels.
void TestFlow::StartStopHead() {
  test_.TestState.ResultsPanelShown = false;
  if (window_.MainWindowWidth() != kNarrowWindowWidth) {
    for (int row = 0; row < kResultRows; ++row) window_.SetResultRow(row, u"", u"");
    window_.NarrowMainWindow();
  }
}

void TestFlow::StartBranch() {
  test_.TestState.TestRunning = true;
  window_.SetMenuItemEnabled(kMenuStats, false);
  window_.SetMenuItemEnabled(kMenuReport, false);
  test_.TestState.startTick = window_.TickCount();
  // The first word of a test may begin without a Space before it (the
  // previous test ended on a full stop); it is timed from the start rather
  // than from a word of the previous test.
  judge_.wordStart = test_.TestState.startTick;
  test_.TestState.keystrokeCount = 0;
  test_.TestState.totalErrors = 0;
  progress_.BeginTest();
  window_.SetResultRow(0, u"", u"");
}

void TestFlow::StopBranch() {
  test_.TestState.TestRunning = false;
  test_.TestState.endTick = window_.TickCount();
  ShowResults();
}

// The start as the Start/Stop command performs it.
void TestFlow::StartAsCommand() {
  window_.SetButtonImage(kButtonStartStop, kImageStop);
  window_.SetButtonEnabled(kButtonOpen, false);
  StartStopTest();
  test_.TestState.TestRunning = true;
  window_.SetMenuItemText(kMenuStartStop, Strings().Text(kStrStopTest));
}

void TestFlow::RecordTypedWord(uint32_t now) {
  const std::u16string word = TypedWordAt(window_.CaretLineText());
  for (TestWord& entry : test_.TestWordTable) {
    if (entry.text != word) continue;
    const uint32_t elapsed = now - judge_.wordStart;
    entry.time = static_cast<float>(elapsed * 0.001);
    entry.errors = judge_.wordErrors;
    break;
  }
}

std::u16string TestFlow::ReadTypingArea() {
  std::u16string text = window_.TypingAreaText();
  if (text.size() > kMaxTypedUnits) text.resize(kMaxTypedUnits);
  return text;
}

void TestFlow::StartStopTest() {
  const bool stopping = test_.TestState.TestRunning;
  StartStopHead();
  if (stopping)
    StopBranch();
  else
    StartBranch();
}

void TestFlow::StartStopCommand() {
  // Decided by whether a test runs; the button's image shows the same.
  if (!test_.TestState.TestRunning) {
    StartAsCommand();
  } else {
    window_.SetButtonImage(kButtonStartStop, kImageStart);
    window_.SetButtonEnabled(kButtonOpen, true);
    window_.FocusTypingArea();
    if (ReadTypingArea() == test_.ReferenceText) window_.SetButtonEnabled(kButtonStats, true);
    StartStopTest();
    test_.TestState.TestRunning = false;
    window_.SetMenuItemText(kMenuStartStop, Strings().Text(kStrStartTest));
  }
}

// The key check over the typing area's text as already read for this
// keystroke, so that a keystroke reads the control once.
bool TestFlow::CheckTestKeyAgainst(const std::u16string& typed, char16_t ch) {
  window_.FocusTypingArea();
  const std::u16string candidate = typed + ch;
  const std::u16string& reference = test_.ReferenceText;
  const bool onTheText = candidate.size() <= reference.size() &&
                         reference.compare(0, candidate.size(), candidate) == 0;
  if (!onTheText) {
    if (ch == u'\b') return false;
    CountError(judge_.wordErrors);
    CountError(test_.TestState.totalErrors);
    if (settings_.AlertEnabled) window_.SoundAlert();
    return false;
  }
  if (candidate.size() < reference.size()) return true;

  // The whole text is typed.
  if (test_.TestState.TestRunning) {
    StartStopTest();
    window_.SetButtonImage(kButtonStartStop, kImageStart);
    window_.SetButtonEnabled(kButtonOpen, true);
    window_.SetButtonEnabled(kButtonStats, true);
    window_.SetMenuItemText(kMenuStartStop, Strings().Text(kStrStartTest));
    window_.SetMenuItemEnabled(kMenuStats, true);
    window_.SetMenuItemEnabled(kMenuReport, true);
  }
  test_.TestState.ResultsPanelShown = true;
  window_.ExpandMainWindow();
  if (settings_.H1D_Show) window_.ShowStatsHint();
  return true;
}

bool TestFlow::CheckTestKey(char16_t ch) { return CheckTestKeyAgainst(ReadTypingArea(), ch); }

void TestFlow::OnChar(char16_t ch, int32_t key) {
  const int32_t previous = judge_.previousKey;
  const std::u16string typed = ReadTypingArea();
  const bool completes = typed + ch == test_.ReferenceText;

  if (test_.TestState.keystrokeCount == 0 && !test_.TestState.TestRunning) StartAsCommand();

  // Key statistics take the keystrokes of a running test; a completing one
  // goes in before its check stops the test and saves them.
  const bool credit = test_.TestState.TestRunning;
  const uint32_t tick = credit ? window_.TickCount() : 0;
  if (credit && completes) progress_.Credit(test_.ReferenceText, typed, ch, true, tick);

  bool right = false;
  if (EndsWordBefore(previous) && !completes) {
    // Word start.
    judge_.wordStart = window_.TickCount();
    judge_.inWord = true;
    right = CheckTestKeyAgainst(typed, ch);
  } else if (!IsWordEndKey(key) && !completes) {
    // Inside a word.
    right = CheckTestKeyAgainst(typed, ch);
  } else {
    // Word end: a Space or Enter after a character of a word, or the last
    // character of the text.
    const uint32_t now = window_.TickCount();
    if (CheckTestKeyAgainst(typed, ch)) {
      RecordTypedWord(now);
      judge_.wordErrors = 0;
      judge_.inWord = false;
      right = true;
    }
  }
  if (credit && !completes) progress_.Credit(test_.ReferenceText, typed, ch, right, tick);

  ++test_.TestState.keystrokeCount;
  judge_.previousKey = key;
}

std::u16string TypedWordAt(const std::u16string& caretLine) {
  const std::u16string line = caretLine.substr(0, 100);
  const size_t space = line.rfind(u' ');
  std::u16string word = space == std::u16string::npos ? line : line.substr(space + 1);
  if (!word.empty() && IsClosingPunctuation(word.back())) word.pop_back();
  return word;
}

void TestFlow::ClearTestArea() {
  window_.SetButtonEnabled(kButtonClear, false);
  window_.SetMenuItemEnabled(kMenuClear, false);
  test_.TestState.keystrokeCount = 0;
  window_.ClearTypingArea();
  window_.SetButtonEnabled(kButtonStats, false);
  window_.SetMenuItemEnabled(kMenuStats, false);
}
