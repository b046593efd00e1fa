// The test's commands on the main window, and the test flow's effects on it.
#include "windows/test_commands_win.h"

#include <commctrl.h>

#include <vector>

#include "base/text.h"
#include "online/logo.h"
#include "resources/resource.h"
#include "settings/site_settings.h"
#include "trainer/trainer.h"
#include "win32/open_file_dialog_win.h"
#include "win32/shell_execute_win.h"
#include "win32/wide_string_win.h"
#include "win32/window_text_win.h"
#include "windows/hint_dialogs_win.h"
#include "windows/logo_line_win.h"
#include "windows/main_frame_win.h"
#include "windows/progress_window_win.h"
#include "windows/stats_window_win.h"
#include "windows/test_screen_win.h"
#include "windows/typing_area_win.h"

namespace {

// The main window of a test that starts while the results are shown.
constexpr int kRestartHeight = kStartHeight;

// The Open dialog: its filter pairs and the size of its file name buffer.
const wchar_t kOpenFilter[] = L"All\0*.*\0Text\0*.TXT\0";
// Counted in wchar_t, and passed as nMaxFile to match the buffer.
constexpr DWORD kOpenPathChars = 520;

// Looked up each time; it is null when the main window has no typing area, which CaretLineText
// checks.
HWND TypingAreaOf(const MainFrame& frame) { return GetDlgItem(frame.MainWindow, IDC_TYPING_AREA); }

}  // namespace

// ------------------------------------------------------------ the window ---

uint32_t FrameTestWindow::TickCount() { return main_.System.TickCount(); }

void FrameTestWindow::SoundAlert() { App_SoundAlert(main_.trainer.AppSettings, &main_.System); }

void FrameTestWindow::FocusTypingArea() { SetFocus(TypingAreaOf(main_)); }

std::u16string FrameTestWindow::TypingAreaText() { return App_WindowText(TypingAreaOf(main_)); }

std::u16string FrameTestWindow::CaretLineText() {
  HWND area = TypingAreaOf(main_);
  return area ? EditCaretLine(area) : std::u16string();
}

void FrameTestWindow::ClearTypingArea() {
  SetDlgItemTextW(main_.MainWindow, IDC_TYPING_AREA, L"");
}

void FrameTestWindow::SetSampleBoxText(const std::u16string& text) {
  SetDlgItemTextW(main_.MainWindow, IDC_SAMPLE_BOX, WStr(text));
}

int FrameTestWindow::ButtonImage(int buttonId) { return main_.ButtonImage(buttonId); }

void FrameTestWindow::SetButtonImage(int buttonId, int image) {
  main_.SetButtonImage(buttonId, image);
}

void FrameTestWindow::SetButtonEnabled(int buttonId, bool enabled) {
  main_.SetButtonEnabled(buttonId, enabled);
}

void FrameTestWindow::SetMenuItemEnabled(int itemId, bool enabled) {
  main_.EnableMenuCommand(itemId, enabled);
}

void FrameTestWindow::SetMenuItemText(int itemId, const std::u16string& text) {
  main_.SetMenuCommandText(itemId, WStr(text));
}

void FrameTestWindow::SetResultRow(int, const std::u16string&, const std::u16string&) {}

std::u16string FrameTestWindow::ResultValueText(int) { return std::u16string(); }

// In 96-DPI units, as the test flow knows the widths.
int FrameTestWindow::MainWindowWidth() {
  RECT r;
  GetWindowRect(main_.MainWindow, &r);
  // Converts the pixel width back into 96-DPI units.
  return ScaleFromDpi(r.right - r.left, main_.AppDpi);
}

// The logo link is placed for the narrow layout before the resize. SWP_NOMOVE keeps the window's
// position while width and height change.
void FrameTestWindow::NarrowMainWindow() {
  PlaceLogoLink(main_, TestScreen::LogoBaseFor(false));
  SetWindowPos(main_.MainWindow, nullptr, 0, 0, main_.Px(kNarrowWindowWidth), main_.Px(kRestartHeight),
               SWP_NOMOVE | SWP_NOZORDER);
}

void FrameTestWindow::ExpandMainWindow() { TestScreen::ResizeToTestScreen(main_, true); }

// Proceeds only when the hint dialog ends with IDOK. It then takes the same steps as opening from
// OnDetailedStats, so the button and menu agree that the window is open.
void FrameTestWindow::ShowStatsHint() {
  if (ShowHintDialog(main_, StatsHint(main_.trainer.AppSettings), main_.MainWindow,
                         main_.MainWindow) != IDOK)
    return;
  main_.SetButtonImage(IDB_STATS, TBIMG_STATS_OPEN);
  main_.EnableMenuCommand(IDM_DETAILED_STATS, false);
  OpenStatsWindow(main_);
}

void FrameTestWindow::ShowMessageBox(const std::u16string& caption, const std::u16string& text) {
  MessageBoxW(nullptr, WStr(text), WStr(caption), MB_OK);
}

std::u16string FrameTestWindow::ChooseSampleFile(const std::u16string& initialFolder) {
  // Zeroed so that the dialog starts with no file name.
  wchar_t path[kOpenPathChars] = {};
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = main_.MainWindow;
  // The literal's explicit final "\0" plus its implicit one end the pair list with a double null.
  // Index 1 selects the first pair, All.
  dialog.lpstrFilter = kOpenFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kOpenPathChars;
  dialog.lpstrInitialDir = WStr(initialFolder);
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // Cancel or failure gives an empty path.
  if (!App_GetOpenFileNameW(&dialog)) return std::u16string();
  return U16(path);
}

void FrameTestWindow::OpenInViewer(const std::u16string& fullPath) {
  // The path is the file to open, never part of a command line.
  App_ShellExecuteW(nullptr, L"open", WStr(fullPath), nullptr, nullptr, SW_SHOWNORMAL);
}

// ----------------------------------------------------------- the commands ---

TestFlow MakeTestFlow(MainFrame& frame, TestWindow& window) {
  Trainer& trainer = frame.trainer;
  return TestFlow(trainer.AppTest, trainer.AppDrill.JudgeState, trainer.AppProgress,
                  trainer.AppSettings, trainer.AppSettingsState, window,
                  {&frame.Strings, nullptr, frame.Progress.get()});
}

// Returns false for commands that are not the test's, so the caller can route them elsewhere. The
// toolbar and menu Open commands share one action.
bool OnTestCommand(MainFrame& frame, TestFlow& flow, int command) {
  switch (command) {
    case IDB_OPEN:
    case IDM_OPEN: flow.OpenSampleTest(); return true;
    case IDB_START_STOP: flow.StartStopCommand(); return true;
    case IDB_STATS: OnDetailedStats(frame); return true;
    // The report gets the primary site URL, widened from ASCII.
    case IDM_HTML_REPORT: flow.CreateHtmlReport(WidenAscii(App_PrimarySiteUrl())); return true;
    default: return false;
  }
}

// The Stats button's image is the open or closed state, so each call toggles it. Any other image
// leaves everything as it is.
void OnDetailedStats(MainFrame& frame) {
  switch (frame.ButtonImage(IDB_STATS)) {
    case TBIMG_STATS_CLOSED:
      frame.SetButtonImage(IDB_STATS, TBIMG_STATS_OPEN);
      // Disabling the menu command keeps a second window from being opened while one is up.
      frame.EnableMenuCommand(IDM_DETAILED_STATS, false);
      OpenStatsWindow(frame);
      break;
    case TBIMG_STATS_OPEN:
      frame.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
      // The handle is cleared even when no window was recorded, and the menu command is enabled
      // again for the next opening.
      if (frame.StatsWindow) DestroyWindow(frame.StatsWindow);
      frame.StatsWindow = nullptr;
      frame.EnableMenuCommand(IDM_DETAILED_STATS, true);
      break;
    default:
      break;
  }
}
