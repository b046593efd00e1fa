// What the test mode needs from the outside world: the window effects of
// the test screen, the clock, the alert, the dialogs and the string table.
// The window layer implements TestWindow over the real controls; the unit
// tests fake it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Toolbar buttons and menu commands the test mode changes.
namespace mode4id {
constexpr int kButtonOpen = 401;
constexpr int kButtonStartStop = 402;
constexpr int kButtonClear = 404;
constexpr int kButtonStats = 405;
constexpr int kMenuStartStop = 4011;
constexpr int kMenuClear = 4013;
constexpr int kMenuStats = 4014;
constexpr int kMenuReport = 4015;

// Images of button 402.
constexpr int kImageStart = 1;  // no test running
constexpr int kImageStop = 5;   // a test is running

// String table ids.
constexpr int kStrStartTest = 1021;
constexpr int kStrStopTest = 10211;
constexpr int kStrTimeSpent = 1028;  // rows 0..5 are 1028..1033
constexpr int kStrCpm = 1029;
constexpr int kStrCharacters = 1030;
constexpr int kStrWordsTyped = 1031;
constexpr int kStrWpm = 1032;
constexpr int kStrTotalErrors = 1033;
constexpr int kStrTestReport = 1034;
constexpr int kStrMeasure = 1035;
constexpr int kStrValue = 1036;
constexpr int kStrSunday = 1037;  // Sunday..Saturday are 1037..1043
constexpr int kStrAlternativeMetrics = 1066;
constexpr int kStrCharactersEnter = 1068;
constexpr int kStrCpmEnter = 1070;
constexpr int kStrWordsNwc = 1071;
constexpr int kStrWordsTwc = 1072;
constexpr int kStrWpmNwc = 1073;
constexpr int kStrWpmTwc = 1074;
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
  // 560 x 820 without moving it.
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
constexpr int kNarrowWindowWidth = 560;

// The string table: text of a string id in a language (App_LoadString).
// Set by the window layer at start-up; until then every text is empty.
using StringProvider = std::function<std::u16string(int id, int language)>;
extern StringProvider Mode4_Strings;
// Text of id in the current language (AppSettings.Language); empty when
// the provider has none.
std::u16string Mode4_String(int id);
