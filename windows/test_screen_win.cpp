// The test screen of mode 4 and the commands of the test.
#include "windows/test_screen_win.h"

#include <commctrl.h>

#include <vector>

#include "base/text.h"
#include "drill/custom_words.h"
#include "online/logo.h"
#include "resources/resource.h"
#include "settings/site_settings.h"
#include "trainer/trainer.h"
#include "win32/gdi_object_win.h"
#include "win32/open_file_dialog_win.h"
#include "win32/shell_execute_win.h"
#include "win32/wide_string_win.h"
#include "windows/hint_dialogs_win.h"
#include "windows/main_frame_win.h"
#include "windows/progress_window_win.h"
#include "windows/stats_window_win.h"
#include "windows/strings_win.h"

namespace {

// The main window of a test that starts while the results are shown.
constexpr int kRestartHeight = kStartHeight;


// The corner of the results panel (base/geometry.h places the panel).
constexpr int kResultsPanelCorner = 40;

// The Open dialog: its filter pairs and the size of its file name buffer.
const wchar_t kOpenFilter[] = L"All\0*.*\0Text\0*.TXT\0";
constexpr DWORD kOpenPathChars = 520;

std::u16string TextOf(HWND window) {
  if (!window) return std::u16string();
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, 0);
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return U16(text.data());
}

}  // namespace

TestScreen::TestScreen(MainFrame& frame)
    : Screen(frame),
      flow_(trainer_.AppTest, trainer_.AppDrill.JudgeState, trainer_.TestProgress,
            trainer_.AppSettings, trainer_.AppSettingsState, *this,
            {&frame.Strings, nullptr, frame.Progress.get()}) {}

// ------------------------------------------------------------ the steps ---

void TestScreen::BeforeTeardown() {
  App_SetStatusHint(frame_, IDS_HINT_TEST, trainer_.AppSettings.Language);
}

void TestScreen::SetCommands() {
  frame_.EnableMenuCommand(IDM_OPEN, true);
  frame_.EnableMenuCommand(IDM_START_TEST, true);
  for (int command : {IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS, IDM_HTML_REPORT})
    frame_.EnableMenuCommand(command, false);
  // The test's buttons are hidden outside the test screen.
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS})
    SendMessageW(frame_.Toolbar, TB_HIDEBUTTON, button, MAKELPARAM(FALSE, 0));
}

void TestScreen::SizeWindow() { App_ResizeMode4Window(frame_, false); }

void TestScreen::Build() {
  const LayoutSet& at = frame_.AppLayout;
  CreateTypingArea(kAreaLeft, at.mode4UpperTop, kAreaRight - kAreaLeft,
                   at.mode4UpperBottom - at.mode4UpperTop, frame_.AppFont);
  CreateChild(L"EDIT", kTypingAreaStyle, kAreaLeft, at.mode4LowerTop, kAreaRight - kAreaLeft,
              at.mode4LowerBottom - at.mode4LowerTop, IDC_SAMPLE_BOX, frame_.AppFont);
  flow_.LoadTestForScreen();
  CreateResultLabels();
}

void TestScreen::AfterRelabel() {
  // The statistics window colours the words that begin a custom word.
  CustomWordList(trainer_.AppDrill, trainer_.AppSettings)
      .LoadCustomTable(trainer_.AppSettings.Language);
}

// The result labels: captions and values where the language's captions
// leave room for them (base/geometry.h), one row every 20 pixels.
void TestScreen::CreateResultLabels() {
  const ResultsLayout& at = App_ResultsLayoutFor(trainer_.AppSettings.Language);
  for (int row = 0; row < kResultRows; ++row) {
    const int y = kResultRowTop + kResultRowHeight * row;
    Mode4ResultLabels[row] = CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE, at.captionX, y,
                                         kResultLabelWidth, kResultRowHeight, -1, frame_.AppFont);
    Mode4ResultLabels[kResultRows + row] = CreateChild(L"STATIC", WS_CHILD | WS_VISIBLE, at.valueX, y,
                                                       kResultLabelWidth, kResultRowHeight, -1, frame_.AppFont);
  }
}

void TestScreen::Destroy() {
  Screen::Destroy();
  DestroyEdit(GetDlgItem(frame_.MainWindow, IDC_SAMPLE_BOX));
  // Made icon statics first: Wine's static control of common controls 6
  // keeps the font it was given in a record of its own that it frees on
  // destruction only for an icon static, which loses 24 bytes a label, 12
  // labels a test screen. The label is going, so nothing draws it as one.
  for (HWND& label : Mode4ResultLabels) {
    if (label) {
      const LONG_PTR style = GetWindowLongPtrW(label, GWL_STYLE);
      SetWindowLongPtrW(label, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_ICON);
      DestroyWindow(label);
    }
    label = nullptr;
  }
  if (StatsWindow) {
    DestroyWindow(StatsWindow);
    StatsWindow = nullptr;
    frame_.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
  }
}

void TestScreen::Relabel(int language) {
  // The statistics window's buttons; with no window they go nowhere.
  if (!StatsWindow) return;
  SetDlgItemTextW(StatsWindow, IDC_CREATE_CUSTOM,
                  App_LoadString(IDS_CREATE_CUSTOM_LIST, language).c_str());
  SetDlgItemTextW(StatsWindow, IDC_CHECK_ALL, App_LoadString(IDS_CHECK_ALL, language).c_str());
}

// ------------------------------------------------------------- messages ---

bool TestScreen::OnCommand(int command) {
  switch (command) {
    case IDB_OPEN:
    case IDM_OPEN: flow_.OpenSampleTest(); return true;
    case IDB_START_STOP: flow_.StartStopCommand(); return true;
    case IDB_STATS: OnDetailedStats(); return true;
    case IDM_HTML_REPORT: flow_.CreateHtmlReport(WidenAscii(App_PrimarySiteUrl())); return true;
    default: return false;
  }
}

void TestScreen::OnClear() { flow_.ClearTestArea(); }

void TestScreen::OnDetailedStats() {
  switch (frame_.ButtonImage(IDB_STATS)) {
    case TBIMG_STATS_CLOSED:
      frame_.SetButtonImage(IDB_STATS, TBIMG_STATS_OPEN);
      frame_.EnableMenuCommand(IDM_DETAILED_STATS, false);
      OpenStatsWindow();
      break;
    case TBIMG_STATS_OPEN:
      frame_.SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
      if (StatsWindow) DestroyWindow(StatsWindow);
      StatsWindow = nullptr;
      frame_.EnableMenuCommand(IDM_DETAILED_STATS, true);
      break;
    default:
      break;
  }
}

void TestScreen::OpenStatsWindow() { StatsWindow = Mode4_OpenStatsWindow(*this); }

bool TestScreen::OnCtlColorStatic(HDC dc, HWND control, LRESULT& brush) {
  // The result labels let the rounded panel show through.
  for (HWND label : Mode4ResultLabels) {
    if (label && label == control) {
      SetBkMode(dc, TRANSPARENT);
      brush = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return true;
    }
  }
  return false;
}

void TestScreen::Paint(HDC dc) {
  if (!trainer_.AppTest.TestState.ResultsPanelShown) return;
  const OwnedBrush fill(CreateSolidBrush(trainer_.AppSettings.BS_BackgroundColor));
  SelectedObject withFill(dc, fill.get());
  const Rect& box = App_ResultsLayoutFor(trainer_.AppSettings.Language).panel;
  const RECT panel = frame_.PxRect(box.left, box.top, box.right, box.bottom);
  RoundRect(dc, panel.left, panel.top, panel.right, panel.bottom, frame_.Px(kResultsPanelCorner),
            frame_.Px(kResultsPanelCorner));
}

// Keeps the statistics window docked at the main window's right edge.
void TestScreen::OnFrameMoved() {
  if (!StatsWindow) return;
  RECT main;
  GetWindowRect(frame_.MainWindow, &main);
  const LayoutSet& at = frame_.AppLayout;
  SetWindowPos(StatsWindow, nullptr, main.right, main.top + frame_.Px(at.statsOffset),
               frame_.Px(at.statsWidth), frame_.Px(at.statsBottom - at.statsOffset), SWP_NOZORDER);
}

// ------------------------------------------------------------ TestWindow ---

uint32_t TestScreen::TickCount() { return frame_.System.TickCount(); }

void TestScreen::SoundAlert() { App_SoundAlert(trainer_.AppSettings, &frame_.System); }

void TestScreen::FocusTypingArea() { SetFocus(TypingAreaWindow()); }

std::u16string TestScreen::TypingAreaText() { return TextOf(TypingAreaWindow()); }

std::u16string TestScreen::CaretLineText() { return typingArea_.CaretLineText(); }

void TestScreen::ClearTypingArea() {
  if (HWND area = TypingAreaWindow()) SetWindowTextW(area, L"");
}

void TestScreen::SetSampleBoxText(const std::u16string& text) {
  SetDlgItemTextW(frame_.MainWindow, IDC_SAMPLE_BOX, WStr(text));
}

int TestScreen::ButtonImage(int buttonId) { return frame_.ButtonImage(buttonId); }

void TestScreen::SetButtonImage(int buttonId, int image) { frame_.SetButtonImage(buttonId, image); }

void TestScreen::SetButtonEnabled(int buttonId, bool enabled) {
  frame_.SetButtonEnabled(buttonId, enabled);
}

void TestScreen::SetMenuItemEnabled(int itemId, bool enabled) {
  frame_.EnableMenuCommand(itemId, enabled);
}

void TestScreen::SetMenuItemText(int itemId, const std::u16string& text) {
  frame_.SetMenuCommandText(itemId, WStr(text));
}

// The labels paint no background of their own over the results panel, so a
// changed label has the main window repaint what lies under it.
void TestScreen::SetLabel(HWND label, const std::u16string& text) {
  if (!label) return;
  SetWindowTextW(label, WStr(text));
  RECT r;
  GetWindowRect(label, &r);
  MapWindowPoints(nullptr, frame_.MainWindow, reinterpret_cast<POINT*>(&r), 2);
  InvalidateRect(frame_.MainWindow, &r, TRUE);
}

void TestScreen::SetResultRow(int row, const std::u16string& caption, const std::u16string& value) {
  if (row < 0 || row >= kResultRows) return;
  SetLabel(Mode4ResultLabels[row], caption);
  SetLabel(Mode4ResultLabels[kResultRows + row], value);
}

std::u16string TestScreen::ResultValueText(int row) {
  if (row < 0 || row >= kResultRows) return std::u16string();
  return TextOf(Mode4ResultLabels[kResultRows + row]);
}

// In 96-DPI units, as the test flow knows the widths.
int TestScreen::MainWindowWidth() {
  RECT r;
  GetWindowRect(frame_.MainWindow, &r);
  return App_ScaleFromDpi(r.right - r.left, frame_.AppDpi);
}

void TestScreen::NarrowMainWindow() {
  App_PlaceLogoLink(frame_, LogoBase(false));
  SetWindowPos(frame_.MainWindow, nullptr, 0, 0, frame_.Px(kNarrowWindowWidth),
               frame_.Px(kRestartHeight), SWP_NOMOVE | SWP_NOZORDER);
}

void TestScreen::ExpandMainWindow() { App_ResizeMode4Window(frame_, true); }

void TestScreen::ShowStatsHint() {
  if (App_ShowHintDialog(frame_, Mode4_StatsHint(trainer_.AppSettings), frame_.MainWindow,
                         frame_.MainWindow) != IDOK)
    return;
  frame_.SetButtonImage(IDB_STATS, TBIMG_STATS_OPEN);
  frame_.EnableMenuCommand(IDM_DETAILED_STATS, false);
  OpenStatsWindow();
}

void TestScreen::ShowMessageBox(const std::u16string& caption, const std::u16string& text) {
  MessageBoxW(nullptr, WStr(text), WStr(caption), MB_OK);
}

std::u16string TestScreen::ChooseSampleFile(const std::u16string& initialFolder) {
  wchar_t path[kOpenPathChars] = {};
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = frame_.MainWindow;
  dialog.lpstrFilter = kOpenFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kOpenPathChars;
  dialog.lpstrInitialDir = WStr(initialFolder);
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!App_GetOpenFileNameW(&dialog)) return std::u16string();
  return U16(path);
}

void TestScreen::OpenInViewer(const std::u16string& fullPath) {
  // The path is the file to open, never part of a command line.
  App_ShellExecuteW(nullptr, L"open", WStr(fullPath), nullptr, nullptr, SW_SHOWNORMAL);
}
