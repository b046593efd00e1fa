// What the test mode needs from the outside world: the window effects of
// the test screen, the clock, the alert, the dialogs and the string table.
// The test screen implements TestWindow over the real controls; the unit
// tests fake it.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "base/sys.h"
#include "resources/resource.h"

// Toolbar buttons, menu commands and strings the test mode uses, by the
// names the test flow's code reads best with.
namespace mode4id {
constexpr int kButtonOpen = IDB_OPEN;
constexpr int kButtonStartStop = IDB_START_STOP;
constexpr int kButtonClear = IDB_CLEAR;
constexpr int kButtonStats = IDB_STATS;
constexpr int kMenuStartStop = IDM_START_TEST;
constexpr int kMenuClear = IDM_CLEAR_TEST_AREA;
constexpr int kMenuStats = IDM_DETAILED_STATS;
constexpr int kMenuReport = IDM_HTML_REPORT;

// Images of button 402.
constexpr int kImageStart = TBIMG_START;  // no test running
constexpr int kImageStop = TBIMG_STOP;    // a test is running

// String table ids.
constexpr int kStrStartTest = IDS_START_TEST;
constexpr int kStrStopTest = IDS_STOP_TEST;
constexpr int kStrTimeSpent = IDS_TIME_SPENT;  // rows 0..5 are 1028..1033
constexpr int kStrCpm = IDS_CPM;
constexpr int kStrCharacters = IDS_CHARACTERS;
constexpr int kStrWordsTyped = IDS_WORDS_TYPED;
constexpr int kStrWpm = IDS_WPM;
constexpr int kStrTotalErrors = IDS_TOTAL_ERRORS;
constexpr int kStrTestReport = IDS_TEST_REPORT;
constexpr int kStrMeasure = IDS_MEASURE;
constexpr int kStrValue = IDS_VALUE;
constexpr int kStrSunday = IDS_SUNDAY;  // Sunday..Saturday are 1037..1043
constexpr int kStrAlternativeMetrics = IDS_ALT_METRICS;
constexpr int kStrCharactersEnter = IDS_ALT_CHARACTERS;
constexpr int kStrCpmEnter = IDS_ALT_CPM;
constexpr int kStrWordsNwc = IDS_ALT_WORDS_NWC;
constexpr int kStrWordsTwc = IDS_ALT_WORDS_TWC;
constexpr int kStrWpmNwc = IDS_ALT_WPM_NWC;
constexpr int kStrWpmTwc = IDS_ALT_WPM_TWC;
}  // namespace mode4id

// Number of result rows (time, CPM, characters, words, WPM, errors).
constexpr int kResultRows = 6;

class TestWindow {
 public:
  virtual ~TestWindow() = default;

  // Milliseconds since an arbitrary start, wrapping at 2^32 (GetTickCount).
  virtual uint32_t TickCount() = 0;
  // The error tone: 2000 Hz for 200 ms. The caller has checked AlertEnabled.
  virtual void SoundAlert() = 0;

  // Typing area (613).
  virtual void FocusTypingArea() = 0;
  virtual std::u16string TypingAreaText() = 0;  // the whole text
  virtual std::u16string CaretLineText() = 0;   // the line that holds the caret, without its line end
  virtual void ClearTypingArea() = 0;
  // Sample box (621).
  virtual void SetSampleBoxText(const std::u16string& text) = 0;

  // Toolbar: image (TB_GETBUTTONINFOW / TB_CHANGEBITMAP) and enabled or
  // greyed (TBSTATE_ENABLED / TBSTATE_INDETERMINATE).
  virtual int ButtonImage(int buttonId) = 0;
  virtual void SetButtonImage(int buttonId, int image) = 0;
  virtual void SetButtonEnabled(int buttonId, bool enabled) = 0;
  // Menu items by command: MF_ENABLED / MF_GRAYED, and the text (keeping the id).
  virtual void SetMenuItemEnabled(int itemId, bool enabled) = 0;
  virtual void SetMenuItemText(int itemId, const std::u16string& text) = 0;

  // The twelve result labels: caption and value of rows 0..5.
  virtual void SetResultRow(int row, const std::u16string& caption, const std::u16string& value) = 0;
  virtual std::u16string ResultValueText(int row) = 0;

  // Main window.
  virtual int MainWindowWidth() = 0;
  // Moves the logo line to its narrow place and sizes the main window to
  // kTestCompactWidth x kStartHeight (560 x 820) without moving it.
  virtual void NarrowMainWindow() = 0;
  // Widens the main window so that the result panel shows (807 pixels).
  virtual void ExpandMainWindow() = 0;
  // Hint dialog 505 ("Show detailed statistics for the test?").
  virtual void ShowStatsHint() = 0;

  // Message box with no owner window and an OK button.
  virtual void ShowMessageBox(const std::u16string& caption, const std::u16string& text) = 0;
  // The Open dialog of File/Open, starting in initialFolder; the chosen full
  // path, or empty when the learner cancels. May change the current directory.
  virtual std::u16string ChooseSampleFile(const std::u16string& initialFolder) = 0;
  // Opens a file in the user's viewer by its full path (the shell's "open"
  // verb); never through a command line.
  virtual void OpenInViewer(const std::u16string& fullPath) = 0;
};

// Width of the main window in the test mode before a result panel is shown.
constexpr int kNarrowWindowWidth = kTestCompactWidth;

// The string table as the test mode reads it (App_LoadString).
class StringTable {
 public:
  virtual ~StringTable() = default;
  // Text of a string id in a language; empty when there is none.
  virtual std::u16string Text(int id, int language) = 0;
};

// The local clock that stamps the log, the report and the history.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual kwsys::LocalTime Now() = 0;
};

// The texts of one language from a string table (none: every text is empty).
struct Captions {
  StringTable* strings;
  int language;
  std::u16string Text(int id) const {
    return strings ? strings->Text(id, language) : std::u16string();
  }
};
