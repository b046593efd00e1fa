#include "typingtest/test_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/testutil.h"
#include "base/text.h"
#include "testing/fake_test_window.h"

namespace {

using kwtest::FakeTestWindow;
using kwtest::KeyFor;
using namespace mode4id;

// Types each character of keys, one every stepMs (the first at the current
// clock); Enter is typed as '\r' and the edit control adds the LF.
void Type(FakeTestWindow& window, const std::u16string& keys, uint32_t stepMs = 100) {
  for (char16_t ch : keys) {
    window.Key(ch, KeyFor(ch));
    window.clock += stepMs;
  }
}

// The toolbar and menu after a stop: Start/Stop ready to start, Open and
// Detailed Statistics enabled; the statistics and report menu items are
// enabled only by a stop through completion.
void ExpectStoppedControls(FakeTestWindow& window, bool menusEnabled) {
  EXPECT_EQ(window.buttonImage[kButtonStartStop], kImageStart);
  EXPECT_TRUE(window.buttonEnabled[kButtonOpen]);
  EXPECT_TRUE(window.buttonEnabled[kButtonStats]);
  EXPECT_EQ(window.menuText[kMenuStartStop], u"&Start Test\tF6");
  EXPECT_EQ(window.menuEnabled[kMenuStats], menusEnabled);
  EXPECT_EQ(window.menuEnabled[kMenuReport], menusEnabled);
}

// The toolbar and menu while a test runs.
void ExpectRunningControls(FakeTestWindow& window) {
  EXPECT_TRUE(window.flow.Session().TestState.TestRunning);
  EXPECT_EQ(window.buttonImage[kButtonStartStop], kImageStop);
  EXPECT_FALSE(window.buttonEnabled[kButtonOpen]);
  EXPECT_EQ(window.menuText[kMenuStartStop], u"&Stop Test\tF6");
  EXPECT_FALSE(window.menuEnabled[kMenuStats]);
  EXPECT_FALSE(window.menuEnabled[kMenuReport]);
}

class TypedTest : public kwtest::Mode4Test {};
class StartStop : public kwtest::Mode4Test {};
class ClearTestArea : public kwtest::Mode4Test {};
class Completion : public kwtest::Mode4Test {};
class ErrorCounts : public kwtest::Mode4Test {};

// A whole test typed key by key: one wrong letter erased with Backspace,
// words ended by a comma, by a closing parenthesis and a full stop, by
// Enter, and the last word ended by the full stop that completes the text.
TEST_F(TypedTest, WholeTestKeyByKey) {
  AppSettings.AlertEnabled = 1;
  AppSettings.H1D_Show = 1;
  AppSettings.Log_Results = 1;
  UseText(u"Go on, (now).\r\nBe here.");
  FakeTestWindow window(trainer, io);
  window.clock = 1000;

  // G at 1000 starts the test.
  Type(window, u"G");
  ExpectRunningControls(window);
  EXPECT_EQ(AppTest.TestState.startTick, 1000u);

  // o, Space (1200), o x Backspace n , Space (1800), ( n o w ) . Enter (2500),
  // B e Space (2800), h e r e . (3300).
  Type(window, u"o o");
  Type(window, u"x\bn, (now).\rBe here");
  EXPECT_EQ(AppTest.TestState.totalErrors, 1);
  EXPECT_EQ(window.alerts, 1);
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(window.expanded, 0);
  Type(window, u".");

  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_TRUE(AppTest.TestState.ResultsPanelShown);
  EXPECT_EQ(AppTest.TestState.endTick, 3300u);
  EXPECT_EQ(AppTest.TestState.keystrokeCount, 24u);
  EXPECT_EQ(window.typingArea, AppTest.ReferenceText);
  ExpectStoppedControls(window, true);
  EXPECT_EQ(window.expanded, 1);
  EXPECT_EQ(window.hints, 1);
  EXPECT_EQ(window.alerts, 1);

  // Word times and errors. "on" carries the wrong letter; the dump left the
  // table sorted by length.
  struct Expected {
    const char16_t* word;
    float time;
    int16_t errors;
  } expected[] = {
      {u"(now)", 0.6f, 0}, {u"here", 0.4f, 0}, {u"Go", 0.2f, 0}, {u"on", 0.5f, 1}, {u"Be", 0.2f, 0},
  };
  ASSERT_EQ(AppTest.TestWordTable.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(AppTest.TestWordTable[i].text, expected[i].word) << i;
    EXPECT_FLOAT_EQ(AppTest.TestWordTable[i].time, expected[i].time) << i;
    EXPECT_EQ(AppTest.TestWordTable[i].errors, expected[i].errors) << i;
  }

  // The stop saw the text without its final full stop: 22 units, one line
  // break, 21 characters in 2.3 s.
  const std::u16string captions[] = {u"Time spent (min): ", u"CPM: ", u"Characters: ",
                                     u"Words typed: ", u"WPM: ", u"Total errors count: "};
  const std::u16string values[] = {u"0.04", u"547.83", u"21", u"4", u"104.35", u"1"};
  for (int row = 0; row < kResultRows; ++row) {
    EXPECT_EQ(window.captions[row], captions[row]) << row;
    EXPECT_EQ(window.values[row], values[row]) << row;
  }

  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"ResultsLog.txt")),
            "03/04/26, Wednesday, 09:05, (\"Go on, (now).\r\nBe...\")\r\n\r\n"
            "Time spent (min):  0.04\r\n"
            "CPM:  547.83\r\n"
            "Characters:  21\r\n"
            "Words typed:  4\r\n"
            "WPM:  104.35\r\n"
            "Total errors count:  1\r\n\r\n"
            "Alternative Metrics\r\n\r\n"
            "Characters (NCC+ENTER):  22\r\n"
            "CPM (NCC+ENTER):  573.91\r\n"
            "Words typed (NWC):  5\r\n"
            "WPM (NWC):  130.43\r\n\r\n");

  // The dump is written while the final keystroke is checked, before that
  // keystroke records the last word: "here" is still untyped in it.
  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"TestResults.txt")),
            kwtest::Utf16LeBytes(u"(now) 0 \r\nhere -1 \r\nGo 0 \r\non 1 \r\nBe 0 \r\n"));
}

TEST_F(TypedTest, WordEndsAndErrors) {
  AppSettings.AlertEnabled = 1;
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string keys;           // typed one every 100 ms from 0
    int32_t lastKey;               // key code of the last key instead of its usual one (0: usual)
    int16_t totalErrors;
    int alerts;
    std::u16string recorded;       // a word that must have been recorded ...
    int16_t recordedErrors;
    std::u16string untouched;      // ... and one that must not
  } cases[] = {
      {"comma then Space records the word without the comma", u"one two, three", u"one two, ",
       0, 0, 0, u"two", 0, u"three"},
      {"a wrong Enter at a word end: one error, one beep, no record", u"ab cd", u"ab\r",
       0, 1, 1, u"", 0, u"ab"},
      {"Backspace is no error and no word end", u"ab cd", u"ab\b", 0, 0, 0, u"", 0, u"ab"},
      {"an auto-repeated Space does not end a word", u"ab  cd", u"ab ", kwtest::kKeySpaceRepeat,
       0, 0, u"", 0, u"ab"},
      {"a second Space is a wrong start of the next word", u"ab cd", u"ab  ", 0, 1, 1, u"ab", 0,
       u"cd"},
      {"errors of a word go with it", u"ab cd ef", u"ab cx\bd ", 0, 1, 1, u"cd", 1, u"ef"},
      {"a word with a wrong letter left in is not recorded", u"ab cd ef", u"ab cx ", 0, 2, 2,
       u"ab", 0, u"cd"},
      {"a text ending in a letter leaves its last word unrecorded", u"ab cd", u"ab cd", 0, 0, 0,
       u"ab", 0, u"cd"},
  };
  for (const Case& c : cases) {
    AppTest.TestState = TestStateRecord();
    AppDrill.JudgeState = JudgeStateRecord();
    UseText(c.text);
    FakeTestWindow window(trainer, io);
    Type(window, c.keys.substr(0, c.keys.size() - 1));
    const char16_t last = c.keys.back();
    window.Key(last, c.lastKey ? c.lastKey : KeyFor(last));

    EXPECT_EQ(AppTest.TestState.totalErrors, c.totalErrors) << c.name;
    EXPECT_EQ(window.alerts, c.alerts) << c.name;
    if (!c.recorded.empty()) {
      const TestWord* w = Find(c.recorded);
      ASSERT_NE(w, nullptr) << c.name;
      EXPECT_GT(w->time, 0.0f) << c.name;
      EXPECT_EQ(w->errors, c.recordedErrors) << c.name;
    }
    const TestWord* u = Find(c.untouched);
    ASSERT_NE(u, nullptr) << c.name;
    EXPECT_EQ(u->time, 0.0f) << c.name;
    EXPECT_EQ(u->errors, -1) << c.name;
  }
}

TEST_F(TypedTest, AlertFollowsTheSetting) {
  for (int32_t alert : {0, 1}) {
    AppTest.TestState = TestStateRecord();
    AppDrill.JudgeState = JudgeStateRecord();
    AppSettings.AlertEnabled = alert;
    UseText(u"abc");
    FakeTestWindow window(trainer, io);
    Type(window, u"x\by");
    EXPECT_EQ(AppTest.TestState.totalErrors, 2) << alert;
    EXPECT_EQ(window.alerts, alert ? 2 : 0) << alert;
  }
}

// A word that occurs twice is recorded on its first entry each time; a
// word typed with a closing parenthesis before the full stop is recorded
// under the entry with the parenthesis, never under the bare word.
TEST_F(TypedTest, FirstMatchingEntryTakesTheRecord) {
  UseText(u"now (or now). go now yes");
  FakeTestWindow window(trainer, io);
  Type(window, u"now ", 100);         // "now" 0.3 s
  Type(window, u"(or now). ", 200);   // "now)" 1.0 s
  EXPECT_FLOAT_EQ(AppTest.TestWordTable[0].time, 0.3f);
  EXPECT_FLOAT_EQ(AppTest.TestWordTable[2].time, 1.0f);
  EXPECT_EQ(AppTest.TestWordTable[2].text, u"now)");
  Type(window, u"go now ", 50);       // "now" again: 0.15 s on entry 0
  EXPECT_FLOAT_EQ(AppTest.TestWordTable[0].time, 0.15f);
  EXPECT_EQ(AppTest.TestWordTable[4].text, u"now");
  EXPECT_EQ(AppTest.TestWordTable[4].time, 0.0f);
  EXPECT_EQ(AppTest.TestWordTable[4].errors, -1);
}

TEST(TypedWord, CaretLineToWord) {
  struct Case {
    std::u16string line;
    std::u16string word;
  } cases[] = {
      {u"Hello,", u"Hello"},        {u"one two.", u"two"},      {u"x).", u"x)"},
      {u"(now)", u"(now"},          {u"say \"hi\"", u"\"hi"},   {u"a [b]", u"[b"},
      {u"{c}", u"{c"},              {u"ok?!", u"ok?"},          {u"semi;", u"semi"},
      {u"colon:", u"colon"},        {u"bang!", u"bang"},        {u"it's'", u"it's'"},
      {u"dash-", u"dash-"},         {u"plain", u"plain"},       {u"", u""},
      {u"trailing ", u""},          {u"Да,", u"Да"},
      {std::u16string(95, u'a') + u" abcdefgh", u"abcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedWordAt(c.line), c.word) << Utf16ToUtf8(c.line);
}

TEST_F(StartStop, CommandTogglesAndF6StopDoesNotShowTheResultPanel) {
  UseText(u"ab cd.");
  FakeTestWindow window(trainer, io);
  window.clock = 500;

  window.flow.StartStopCommand();
  ExpectRunningControls(window);
  EXPECT_EQ(AppTest.TestState.startTick, 500u);

  // The whole text arrives without its last keystroke being judged (pasted).
  window.typingArea = u"ab cd.";
  window.clock = 60500;
  window.flow.StartStopCommand();
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_FALSE(AppTest.TestState.ResultsPanelShown);
  ExpectStoppedControls(window, false);
  EXPECT_EQ(window.expanded, 0);
  EXPECT_EQ(window.values[0], u"1.00");
  EXPECT_EQ(window.values[2], u"6");  // one more than a stop by completion

  // Stopped with one character different: button 405 keeps its state.
  FakeTestWindow other(trainer, io);
  other.buttonEnabled[kButtonStats] = false;
  other.flow.StartStopCommand();
  other.typingArea = u"ab cd!";
  other.flow.StartStopCommand();
  EXPECT_FALSE(other.buttonEnabled[kButtonStats]);

  // The command follows the test, not the image button 402 shows: with no
  // test running it starts one, with one running it stops it.
  ASSERT_FALSE(AppTest.TestState.TestRunning);
  FakeTestWindow odd(trainer, io);
  odd.buttonImage[kButtonStartStop] = kImageStop;
  odd.flow.StartStopCommand();
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(odd.buttonImage[kButtonStartStop], kImageStop);
  odd.buttonImage[kButtonStartStop] = 3;
  odd.flow.StartStopCommand();
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_EQ(odd.buttonImage[kButtonStartStop], kImageStart);
}

TEST_F(StartStop, StartNarrowsAWidenedWindowAndEmptiesTheLabels) {
  UseText(u"ab cd");
  for (int width : {kNarrowWindowWidth, 807}) {
    AppTest.TestState = TestStateRecord();
    AppTest.TestState.ResultsPanelShown = true;
    FakeTestWindow window(trainer, io);
    window.width = width;
    for (int row = 0; row < kResultRows; ++row) window.SetResultRow(row, u"caption", u"old");
    window.flow.StartStopTest();
    EXPECT_FALSE(AppTest.TestState.ResultsPanelShown) << width;
    EXPECT_EQ(window.narrowed, width == kNarrowWindowWidth ? 0 : 1) << width;
    EXPECT_EQ(window.values[0], u"") << width;
    EXPECT_EQ(window.captions[0], u"") << width;
    EXPECT_EQ(window.values[5], width == kNarrowWindowWidth ? u"old" : u"") << width;
  }
}

TEST_F(StartStop, StopWithinOneTickShowsZeroRates) {
  AppSettings.Log_Results = 1;
  UseText(u"ab cd ef");
  FakeTestWindow window(trainer, io);
  window.clock = 7000;
  window.flow.StartStopTest();
  window.typingArea = u"ab cd";
  window.flow.StartStopTest();
  const std::u16string values[] = {u"0.00", u"0.00", u"5", u"1", u"0.00", u"0"};
  for (int row = 0; row < kResultRows; ++row) EXPECT_EQ(window.values[row], values[row]) << row;
  const std::string log = kwtest::ReadBytes(dir.File(u"ResultsLog.txt"));
  EXPECT_NE(log.find("CPM (NCC+ENTER):  0.00\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("WPM (NWC):  0.00\r\n"), std::string::npos) << log;
}

TEST_F(StartStop, TypedTextWithoutASpaceChangesOnlyTheFirstThreeRows) {
  AppSettings.Log_Results = 1;
  UseText(u"abcdef ghi");
  FakeTestWindow window(trainer, io);
  for (int row = 0; row < kResultRows; ++row) window.SetResultRow(row, u"c", u"previous");
  Type(window, u"abc", 1000);
  window.flow.StartStopCommand();
  EXPECT_EQ(window.values[0], u"0.05");
  EXPECT_EQ(window.values[1], u"60.00");
  EXPECT_EQ(window.values[2], u"3");
  for (int row = 3; row < kResultRows; ++row) EXPECT_EQ(window.values[row], u"previous") << row;
  EXPECT_FALSE(kwtest::Exists(dir.File(u"ResultsLog.txt")));
  EXPECT_FALSE(kwtest::Exists(dir.File(u"TestResults.txt")));
}

TEST_F(ClearTestArea, KeepsARunningTestAndTheNextTestTimesItsFirstWordFromItsStart) {
  UseText(u"ab cd.");
  FakeTestWindow window(trainer, io);
  window.clock = 100;
  Type(window, u"ab");
  window.buttonEnabled[kButtonClear] = true;
  window.flow.ClearTestArea();
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(AppTest.TestState.keystrokeCount, 0u);
  EXPECT_EQ(window.typingArea, u"");
  EXPECT_FALSE(window.buttonEnabled[kButtonClear]);
  EXPECT_FALSE(window.menuEnabled[kMenuClear]);
  EXPECT_FALSE(window.buttonEnabled[kButtonStats]);
  EXPECT_FALSE(window.menuEnabled[kMenuStats]);

  // The timer keeps running: the next key does not restart it.
  window.clock = 5000;
  Type(window, u"ab cd.");
  EXPECT_EQ(AppTest.TestState.startTick, 100u);
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_EQ(AppTest.TestState.endTick, 5500u);

  // After completion and a clear, the next key starts a new test. The last
  // key was the full stop, so "ab" starts without a Space before it; it is
  // timed from the new start.
  window.flow.ClearTestArea();
  window.clock = 90000;
  Type(window, u"ab ");
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(AppTest.TestState.startTick, 90000u);
  EXPECT_FLOAT_EQ(Find(u"ab")->time, 0.2f);
}

TEST_F(Completion, WithoutARunningTestStillShowsThePanel) {
  UseText(u"ab cd");
  FakeTestWindow window(trainer, io);
  Type(window, u"ab c");
  window.flow.StartStopCommand();  // F6 stops before the end
  ASSERT_FALSE(AppTest.TestState.TestRunning);
  Type(window, u"d");
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_TRUE(AppTest.TestState.ResultsPanelShown);
  EXPECT_EQ(window.expanded, 1);
  EXPECT_EQ(window.hints, 0);  // H1D_Show is off
  EXPECT_FALSE(window.menuEnabled[kMenuReport]);
}

TEST_F(TypedTest, ANewTextWhileRunningIsTheOneCompared) {
  UseText(u"ab cd");
  FakeTestWindow window(trainer, io);
  Type(window, u"ab");
  kwtest::WriteBytes(dir.File(u"new.txt"), "\xFF\xFE" + kwtest::Utf16LeBytes(u"abz"));
  window.chosenFile = dir.File(u"new.txt");
  ASSERT_TRUE(window.flow.OpenSampleTest());
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, dir.File(u"new.txt"));
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(window.typingArea, u"ab");
  Type(window, u"z");
  EXPECT_EQ(AppTest.TestState.totalErrors, 0);
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_TRUE(AppTest.TestState.ResultsPanelShown);
}

TEST_F(ErrorCounts, StopAtTheirLargestValue) {
  UseText(u"ab");
  FakeTestWindow window(trainer, io);
  AppTest.TestState.TestRunning = true;
  AppTest.TestState.totalErrors = INT16_MAX - 1;
  AppDrill.JudgeState.wordErrors = INT16_MAX - 1;
  for (int i = 0; i < 3; ++i) window.flow.CheckTestKey(u'x');
  EXPECT_EQ(AppTest.TestState.totalErrors, INT16_MAX);
  EXPECT_EQ(AppDrill.JudgeState.wordErrors, INT16_MAX);
}

}  // namespace
