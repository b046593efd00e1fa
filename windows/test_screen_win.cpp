// OnMenuMode4 and the commands of the test screen.
#include "windows/test_screen_win.h"

#include <commctrl.h>

#include <vector>

#include "online/logo.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "settings/site_settings.h"
#include "windows/app_win.h"
#include "windows/commands_win.h"
#include "windows/strings_win.h"
#include "base/sys.h"
#include "base/text.h"
#include "base/trace.h"
#include "windows/hint_dialogs_win.h"
#include "typingtest/results_log.h"
#include "typingtest/sample_text.h"
#include "windows/stats_window_win.h"
#include "typingtest/test_flow.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "windows/drill_screens_win.h"
#include "windows/training_win.h"
#include "windows/utils/open_file_dialog_win.h"
#include "windows/utils/shell_execute_win.h"

namespace {

// The main window of a test that starts while the results are shown.
constexpr int kRestartHeight = kStartHeight;

constexpr DWORD kAreaStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;


// The Open dialog: its filter pairs and the size of its file name buffer.
const wchar_t kOpenFilter[] = L"All\0*.*\0Text\0*.TXT\0";
constexpr DWORD kOpenPathChars = 520;

HWND TypingArea() { return GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA); }

std::u16string TextOf(HWND window) {
  if (!window) return std::u16string();
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, 0);
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return U16(text.data());
}

// The labels paint no background of their own over the results panel, so a
// changed label has the main window repaint what lies under it.
void SetLabel(HWND label, const std::u16string& text) {
  if (!label) return;
  SetWindowTextW(label, WStr(text));
  RECT r;
  GetWindowRect(label, &r);
  MapWindowPoints(nullptr, AppScreen.MainWindow, reinterpret_cast<POINT*>(&r), 2);
  InvalidateRect(AppScreen.MainWindow, &r, TRUE);
}

class MainWindowTest : public TestWindow {
 public:
  // The judge's clock, which tests may set.
  uint32_t TickCount() override { return App_JudgeClock(); }
  void SoundAlert() override { App_SoundAlert(); }

  void FocusTypingArea() override { SetFocus(TypingArea()); }
  std::u16string TypingAreaText() override { return TextOf(TypingArea()); }
  std::u16string CaretLineText() override {
    HWND area = TypingArea();
    return area ? App_EditCaretLine(area) : std::u16string();
  }
  void ClearTypingArea() override { SetDlgItemTextW(AppScreen.MainWindow, IDC_TYPING_AREA, L""); }
  void SetSampleBoxText(const std::u16string& text) override {
    SetDlgItemTextW(AppScreen.MainWindow, IDC_SAMPLE_BOX, WStr(text));
  }

  int ButtonImage(int buttonId) override { return App_GetButtonImage(buttonId); }
  void SetButtonImage(int buttonId, int image) override { App_SetButtonImage(buttonId, image); }
  void SetButtonEnabled(int buttonId, bool enabled) override { App_SetButtonEnabled(buttonId, enabled); }
  void SetMenuItemEnabled(int itemId, bool enabled) override { App_EnableMenuCommand(itemId, enabled); }
  void SetMenuItemText(int itemId, const std::u16string& text) override {
    App_SetMenuCommandText(itemId, WStr(text));
  }

  void SetResultRow(int row, const std::u16string& caption, const std::u16string& value) override {
    if (row < 0 || row >= kResultRows) return;
    SetLabel(AppScreen.Mode4ResultLabels[row], caption);
    SetLabel(AppScreen.Mode4ResultLabels[kResultRows + row], value);
  }
  std::u16string ResultValueText(int row) override {
    if (row < 0 || row >= kResultRows) return std::u16string();
    return TextOf(AppScreen.Mode4ResultLabels[kResultRows + row]);
  }

  // In 96-DPI units, as the test flow knows the widths.
  int MainWindowWidth() override {
    RECT r;
    GetWindowRect(AppScreen.MainWindow, &r);
    return App_ScaleFromDpi(r.right - r.left, AppScreen.AppDpi);
  }
  void NarrowMainWindow() override {
    App_PlaceLogoLink(App_LogoBaseX(ModeTests, false));
    SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0, App_Px(kNarrowWindowWidth),
                 App_Px(kRestartHeight), SWP_NOMOVE | SWP_NOZORDER);
  }
  void ExpandMainWindow() override { App_ResizeMode4Window(true); }
  void ShowStatsHint() override {
    if (App_ShowHintDialog(Mode4_StatsHint(), AppScreen.MainWindow, AppScreen.MainWindow) != IDOK)
      return;
    App_SetButtonImage(IDB_STATS, TBIMG_STATS_OPEN);
    App_EnableMenuCommand(IDM_DETAILED_STATS, false);
    OnOpenDetailedStats();
  }

  void ShowMessageBox(const std::u16string& caption, const std::u16string& text) override {
    MessageBoxW(nullptr, WStr(text), WStr(caption), MB_OK);
  }
  std::u16string ChooseSampleFile(const std::u16string& initialFolder) override {
    wchar_t path[kOpenPathChars] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = AppScreen.MainWindow;
    dialog.lpstrFilter = kOpenFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = kOpenPathChars;
    dialog.lpstrInitialDir = WStr(initialFolder);
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!App_GetOpenFileNameW(&dialog)) return std::u16string();
    return U16(path);
  }
  void OpenInViewer(const std::u16string& fullPath) override {
    // The path is the file to open, never part of a command line.
    App_ShellExecuteW(nullptr, L"open", WStr(fullPath), nullptr, nullptr, SW_SHOWNORMAL);
  }
};

MainWindowTest g_window;

// The characters of mode 4, handed over by the judge.
class TestScreenChars : public TestCharHandler {
 public:
  void OnTestChar(char16_t ch, int32_t keyCode) override { Mode4_OnChar(g_window, ch, keyCode); }
};

TestScreenChars g_testChars;

HWND CreateArea(int id, int top, int bottom) {
  return App_CreateScreenChild(L"EDIT", kAreaStyle, kAreaLeft, top, kAreaRight - kAreaLeft,
                               bottom - top, id, AppScreen.AppFont);
}

// The result labels: captions and values where the language's captions
// leave room for them (base/geometry.h), one row every 20 pixels.
void CreateResultLabels() {
  const ResultsLayout& at = App_ResultsLayoutFor(AppSettings.Language);
  for (int row = 0; row < kResultRows; ++row) {
    const int y = kResultRowTop + kResultRowHeight * row;
    AppScreen.Mode4ResultLabels[row] =
        App_CreateScreenChild(L"STATIC", WS_CHILD | WS_VISIBLE, at.captionX, y, kResultLabelWidth,
                              kResultRowHeight, -1, AppScreen.AppFont);
    AppScreen.Mode4ResultLabels[kResultRows + row] =
        App_CreateScreenChild(L"STATIC", WS_CHILD | WS_VISIBLE, at.valueX, y, kResultLabelWidth,
                              kResultRowHeight, -1, AppScreen.AppFont);
  }
}

}  // namespace

TestWindow& Mode4_Window() { return g_window; }

void OnMenuMode4() {
  App_TraceEnter("OnMenuMode4");
  App_PlaceLogoLink(App_LogoBaseX(ModeTests, false));
  App_SetStatusHint(IDS_HINT_TEST, AppSettings.Language);

  App_EnableMenuCommand(IDM_OPEN, true);
  App_EnableMenuCommand(IDM_LHRH_WORDS, true);
  App_EnableMenuCommand(IDM_LTOR_WORDS, true);
  Mode3_UpdateCustomMenuItem();
  App_EnableMenuCommand(IDM_TESTS, false);
  App_EnableMenuCommand(IDM_START_TEST, true);
  for (int command : {IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS, IDM_HTML_REPORT})
    App_EnableMenuCommand(command, false);
  App_ShowTestButtons(true);

  App_DestroyScreenControls();
  AppSettings.Mode = ModeTests;
  App_ResizeMode4Window(false);

  const LayoutSet& at = AppScreen.AppLayout;
  HWND area = CreateArea(IDC_TYPING_AREA, at.mode4UpperTop, at.mode4UpperBottom);
  App_InstallTypingArea(area);
  JudgeIo.testMode = &g_testChars;
  CreateArea(IDC_SAMPLE_BOX, at.mode4LowerTop, at.mode4LowerBottom);

  Mode4_LoadTestForScreen(AppSettingsState.CurrentSampleTestPath, g_window);

  CreateResultLabels();
  App_LocalizeStrings(AppSettings.Language);

  // The statistics window colours the words that begin a custom word.
  Mode3_LoadCustomTable(AppSettings.Language);

  SetFocus(area);
  App_TraceExit("OnMenuMode4");
}

void OnMenuOpen() { Mode4_OpenSampleTest(g_window, AppSettingsState.CurrentSampleTestPath); }

void OnTestStartStop() { Mode4_StartStopCommand(g_window); }

void OnTestClearArea() { Mode4_ClearTestArea(g_window); }

void OnMenuHtmlReport() { Mode4_CreateHtmlReport(g_window, WidenAscii(App_PrimarySiteUrl())); }
