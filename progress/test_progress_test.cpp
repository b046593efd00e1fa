// The key crediting rules and the writes at a stop, through the test flow
// itself: keystrokes go in as the typing area delivers them.
#include "progress/test_progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/history.h"
#include "progress/progress_testutil.h"
#include "settings/settings_model.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "testing/fake_test_window.h"

namespace {

using kwtest::FakeTestWindow;
using kwtest::KeyFor;

void Type(FakeTestWindow& window, const std::u16string& keys) {
  for (char16_t ch : keys) {
    window.Key(ch, KeyFor(ch));
    window.clock += 100;
  }
}

// A key's counts as "presses/errors" followed by the characters typed
// instead, each once per time: "2/1 x".
std::string Counts(const KeyStats& stats, char16_t expected) {
  const auto it = stats.Keys().find(expected);
  if (it == stats.Keys().end()) return "-";
  std::string s = std::to_string(it->second.presses) + "/" + std::to_string(it->second.errors);
  if (!it->second.typedInstead.empty()) s += ' ';
  for (const auto& [typed, times] : it->second.typedInstead)
    s += std::string(times, static_cast<char>(typed == u'\r' ? '^' : typed));
  return s;
}

class KeyCrediting : public kwtest::Mode4Test {};

// Hears the stops as the window layer would.
struct Listener : ProgressListener {
  std::function<void()> onRecorded;
  std::vector<std::string> seen;
  std::vector<ProgressSave> failures;
  void Recorded() override {
    if (onRecorded) onRecorded();
  }
  void SaveFailed(const ProgressSave& save) override { failures.push_back(save); }
};

// Each keystroke is credited to the character the text expects where it is
// typed. A wrong key where the text so far was right is an error of that
// character; the keystrokes after it that are wrong only because of it are
// not judged; Backspace is never judged.
TEST_F(KeyCrediting, TypedSequencesAgainstAText) {
  struct Case {
    const char* name;
    std::u16string keys;
    // Counts of a, b, c, the space and d.
    std::string a, b, c, space, d;
  } cases[] = {
      {"right keys", u"abc d", "1/0", "1/0", "1/0", "1/0", "1/0"},
      {"a wrong key after right text", u"abx", "1/0", "1/0", "1/1 x", "-", "-"},
      {"the keys after it are not judged", u"axc d", "1/0", "1/1 x", "-", "-", "-"},
      {"put right with Backspace, then typed again", u"ax\bbc", "1/0", "2/1 x", "1/0", "-", "-"},
      {"two tries before the right one", u"ax\by\bbc", "1/0", "3/2 xy", "1/0", "-", "-"},
      {"Backspace over the wrong keys that followed", u"axy\b\bbc", "1/0", "2/1 x", "1/0", "-", "-"},
      {"Backspace over right text, then typed again", u"ab\bbc", "1/0", "2/0", "1/0", "-", "-"},
      {"a capital where the text has none", u"Abc", "1/1 A", "-", "-", "-", "-"},
      {"Enter where the text has a space", u"abc\rd", "1/0", "1/0", "1/0", "1/1 ^", "-"},
      {"a space too early, then put right", u"ab \bc d", "1/0", "1/0", "2/1  ", "1/0", "1/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppProgress = ProgressSession();
    AppTest.TestState = TestStateRecord();
    AppDrill.JudgeState = JudgeStateRecord();
    UseText(u"abc def");
    FakeTestWindow window(trainer, io);
    Type(window, c.keys);
    const KeyStats& keys = AppProgress.TestKeys();
    EXPECT_EQ(Counts(keys, u'a'), c.a);
    EXPECT_EQ(Counts(keys, u'b'), c.b);
    EXPECT_EQ(Counts(keys, u'c'), c.c);
    EXPECT_EQ(Counts(keys, u' '), c.space);
    EXPECT_EQ(Counts(keys, u'd'), c.d);
  }
}

// Enter is credited to the line break of the text, and the keystroke that
// completes the text counts before the stop saves the statistics.
TEST_F(KeyCrediting, CompletingKeystrokeIsSavedAndTheRowSaysCompleted) {
  UseText(u"ab\r\ncd ef.");
  FakeTestWindow window(trainer, io);
  window.clock = 1000;
  Type(window, u"ab\rcd ex\bf.");
  ASSERT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_TRUE(AppProgress.Completed());
  const KeyStats& keys = AppProgress.TestKeys();
  EXPECT_EQ(Counts(keys, u'\r'), "1/0");
  EXPECT_EQ(Counts(keys, u'f'), "2/1 x");
  EXPECT_EQ(Counts(keys, u'.'), "1/0");
  EXPECT_EQ(keys.Presses(), 10u);

  // After the stop keystrokes are not credited.
  Type(window, u"zz");
  EXPECT_EQ(AppProgress.TestKeys().Presses(), 10u);

  EXPECT_TRUE(AppProgress.LastSave().Ok());
  const std::string history = kwtest::ReadBytes(dir.File(u"History.csv"));
  // The fixed clock's stamp, the default English test, the texts of the
  // result rows, 10 keystrokes judged of which one wrong.
  const std::string row = "2026-03-04T09:05,EN,BOR_Amendment_I.txt,completed," +
                          Utf16ToUtf8(window.values[0]) + "," + Utf16ToUtf8(window.values[2]) + "," +
                          Utf16ToUtf8(window.values[1]) + "," + Utf16ToUtf8(window.values[3]) + "," +
                          Utf16ToUtf8(window.values[4]) + "," + Utf16ToUtf8(window.values[5]) +
                          ",10,90.00\r\n";
  EXPECT_EQ(history, "\xEF\xBB\xBF" + std::string(kHistoryHeader) + row);
  EXPECT_EQ(window.values[5], u"1");

  KeyStats saved;
  ASSERT_EQ(Progress_LoadKeyStats(dir.File(u"KeyStats_EN.txt"), saved),
            KeyStatsLoad::Loaded);
  EXPECT_EQ(Progress_FormatKeyStats(saved), Progress_FormatKeyStats(keys));
}

// F6 stops a test: the row says stopped, names the remembered sample file,
// and the statistics of the next test are merged into the same file.
TEST_F(KeyCrediting, StoppedTestsAreRecordedAndMerged) {
  AppSettings.Language = LangFrench;
  AppSettingsState.CurrentSampleTestPath = u"C:\\Tests\\Mon, texte.txt";
  UseText(u"un deux trois");
  FakeTestWindow window(trainer, io);
  Type(window, u"un d");
  window.flow.StartStopCommand();  // F6: stop
  ASSERT_FALSE(AppTest.TestState.TestRunning);
  window.flow.ClearTestArea();
  Type(window, u"un deux");
  window.flow.StartStopCommand();

  HistoryTable table;
  ASSERT_TRUE(Progress_ReadHistory(dir.File(u"History.csv"), table));
  EXPECT_EQ(table.badLines, 0u);
  ASSERT_EQ(table.rows.size(), 2u);
  for (const HistoryRow& row : table.rows) {
    EXPECT_FALSE(row.completed);
    EXPECT_EQ(row.language, LangFrench);
    EXPECT_EQ(row.sample, u"Mon, texte.txt");
    EXPECT_DOUBLE_EQ(row.accuracy, 100.0);
  }
  EXPECT_EQ(table.rows[0].keystrokes, 4);
  EXPECT_EQ(table.rows[1].keystrokes, 7);

  KeyStats saved;
  ASSERT_EQ(Progress_LoadKeyStats(dir.File(u"KeyStats_FR.txt"), saved),
            KeyStatsLoad::Loaded);
  EXPECT_EQ(Counts(saved, u'u'), "3/0");
  EXPECT_EQ(Counts(saved, u'd'), "2/0");
  EXPECT_FALSE(kwtest::Exists(dir.File(u"KeyStats_EN.txt")));
}

// A stop that does not count (no space typed) writes neither file.
TEST_F(KeyCrediting, StopWithoutASpaceWritesNothing) {
  UseText(u"abc def");
  FakeTestWindow window(trainer, io);
  Type(window, u"abc");
  window.flow.StartStopCommand();
  EXPECT_FALSE(kwtest::Exists(dir.File(u"History.csv")));
  EXPECT_FALSE(kwtest::Exists(dir.File(u"KeyStats_EN.txt")));
}

// The window layer hears of every counted stop once, after both files hold
// the test, so that a window reading them then shows it; a stop that does
// not count tells it nothing.
TEST_F(KeyCrediting, EveryCountedStopIsToldAfterItsWrites) {
  UseText(u"ab cd ef");
  Listener listener;
  FakeTestWindow window(trainer, {&strings, &clock, &listener});
  std::vector<std::string>& seen = listener.seen;  // the history's rows and the key file when told
  listener.onRecorded = [&seen, this] {
    HistoryTable table;
    Progress_ReadHistory(dir.File(u"History.csv"), table);
    KeyStats keys;
    Progress_LoadKeyStats(dir.File(u"KeyStats_EN.txt"), keys);
    seen.push_back(std::to_string(table.rows.size()) + " rows, " + std::to_string(keys.Presses()) +
                   " presses");
  };
  Type(window, u"ab");
  window.flow.StartStopCommand();  // no space: not counted
  EXPECT_TRUE(seen.empty());
  window.flow.ClearTestArea();
  Type(window, u"ab c");
  window.flow.StartStopCommand();
  window.flow.ClearTestArea();
  Type(window, u"ab cd ef");  // completed
  EXPECT_EQ(seen, (std::vector<std::string>{"1 rows, 4 presses", "2 rows, 12 presses"}));
}

// A read-only program folder: the test goes on as ever (results, dump
// attempt), the stop reports one failure to the window layer.
TEST_F(KeyCrediting, ReadOnlyFolderReportsTheFailureAndTheTestWorks) {
  UseText(u"ab cd");
  Listener listener;
  FakeTestWindow window(trainer, {&strings, &clock, &listener});
  const std::vector<ProgressSave>& reported = listener.failures;
  kwprogress_test::ReadOnlyFolder locked(dir.path());
  KW_REQUIRE_READ_ONLY(locked);
  Type(window, u"ab cd");
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_EQ(window.values[3], u"0");  // the result rows are filled as ever
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(reported[0].historySaved);
  EXPECT_FALSE(reported[0].keyStatsSaved);
  EXPECT_FALSE(AppProgress.LastSave().Ok());
}

}  // namespace
