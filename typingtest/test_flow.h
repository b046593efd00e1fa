// The running test: its start and stop, what each character typed in the
// test mode does, loading the sample text, measuring, logging and
// reporting. A test screen makes one TestFlow over the trainer's sessions;
// window effects go out through its TestWindow.
#pragma once

#include <cstdint>
#include <string>

#include "drill/judge.h"
#include "drill/judge_state.h"
#include "typingtest/test_metrics.h"
#include "typingtest/test_session.h"
#include "typingtest/test_state.h"
#include "typingtest/test_window.h"

struct AppSettingsRecord;
struct SettingsState;
class ProgressListener;
class ProgressSession;

// The typing area is read up to this many characters.
constexpr size_t kMaxTypedUnits = 1999;

// What the test mode reaches outside the test screen, each an interface,
// handed in when the flow is made.
struct TestOutlets {
  StringTable* strings = nullptr;       // none: every text is empty
  LocalClock* clock = nullptr;          // none: the system's local time (kwsys::Now)
  ProgressListener* progress = nullptr;  // none: nobody hears of the recorded stops
};

// The typed word at a word end: the caret line after its last space (first
// 100 characters of the line), less one trailing ,.?!:;)}"] character.
std::u16string TypedWordAt(const std::u16string& caretLine);

class TestFlow : public KeystrokeJudge {
 public:
  // The test's session, the judge state whose previous key, in-word flag,
  // word start and word errors the test shares with the drills, the
  // progress session that keeps the test's keystrokes, the settings (read:
  // AlertEnabled, H1D_Show, Language, Natural_Word_Count, Log_Results) and
  // the sample text path (File/Open sets it).
  TestFlow(TestSession& test, JudgeStateRecord& judge, ProgressSession& progress,
           const AppSettingsRecord& settings, SettingsState& settingsState, TestWindow& window,
           TestOutlets outlets = {});

  // A character typed in the test mode, before the edit control inserts it.
  // key is the high word of the WM_CHAR lParam.
  void OnChar(char16_t ch, int32_t key) override;

  // The start/stop toggle: starts when no test is running, stops (and
  // measures, logs and dumps) when one is.
  void StartStopTest();
  // The Start/Stop Test command (button 402, menu 4011, F6): starts when no
  // test runs, stops the one that runs.
  void StartStopCommand();
  // Checks ch against the reference text; true when the text typed so far,
  // followed by ch, is still right. Stops the test on completion.
  bool CheckTestKey(char16_t ch);
  // Clear Test Area (button 404, menu 4013, F7) in the test mode. A running
  // test keeps running.
  void ClearTestArea();
  // The typing area's text as the test sees it: at most kMaxTypedUnits.
  std::u16string ReadTypingArea();

  // Makes text the test: reference text, sample box, word table.
  void InstallSampleText(const std::u16string& text);
  // Loading on entry to the test screen: the sample text path when it is
  // not empty, else the default test; installed on success.
  bool LoadTestForScreen();
  // File/Open (menu 4002, button 401): asks the window for a file starting
  // in the language's Tests folder, loads and installs it, and on success
  // makes it the sample text path. The current directory is restored in
  // every case. True when a new test was installed.
  bool OpenSampleTest();

  // The stop of a test: measures the typing area's text with the state's
  // ticks and errors, fills the result rows, and, when the text holds a
  // space, appends the log entry (Log_Results on), rewrites the word dump
  // and records the test's progress.
  TestResult ShowResults();
  // Appends the entry for result to "ResultsLog.txt".
  void UpdateLog(const TestResult& result);
  // Rewrites "Report.htm" from the window's value labels and opens it in the
  // user's viewer by its full path. siteUrl is the maker's web site
  // (PrimarySiteUrl) for the footer.
  void CreateHtmlReport(const std::u16string& siteUrl);
  // Rewrites the dump file (WordDumpPath) from the word table, which stays
  // sorted by length.
  void WriteWordDump();

  // Texts of the current language.
  Captions Strings() const;
  // The local time by the clock handed in.
  kwsys::LocalTime LocalTime();

  TestSession& Session() { return test_; }
  TestWindow& Window() { return window_; }

 private:
  void StartStopHead();
  void StartBranch();
  void StopBranch();
  void StartAsCommand();
  void RecordTypedWord(uint32_t now);
  bool CheckTestKeyAgainst(const std::u16string& typed, char16_t ch);
  bool LoadAndInstall(const std::u16string& path);

  TestSession& test_;
  JudgeStateRecord& judge_;
  ProgressSession& progress_;
  const AppSettingsRecord& settings_;
  SettingsState& settingsState_;
  TestWindow& window_;
  TestOutlets io_;
};
