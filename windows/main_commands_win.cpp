// The main window procedure: messages, the command hub, and the toolbar
// switches (start/stop, sound alert, detailed statistics) that the images
// of their buttons hold.
#include <windows.h>
#include <commctrl.h>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "windows/about_box_win.h"
#include "windows/app_win.h"
#include "windows/commands_win.h"
#include "windows/language_switch_win.h"
#include "windows/progress_window_win.h"
#include "windows/strings_win.h"
#include "typingtest/test_flow.h"
#include "typingtest/test_session.h"

namespace {

// The corner of the results panel (base/geometry.h places the panel).
constexpr int kResultsPanelCorner = 40;

// Lasts for the run only; the setting in the file is not touched.
void OnSoundAlert() {
  switch (App_GetButtonImage(IDB_ALERT)) {
    case TBIMG_ALERT_ON:
      App_SetButtonImage(IDB_ALERT, TBIMG_ALERT_OFF);
      AppSettings.AlertEnabled = 0;
      App_SetMenuCommandText(IDM_SOUND_ALERT, App_LoadString(IDS_ENABLE_ALERT, AppSettings.Language));
      break;
    case TBIMG_ALERT_OFF:
      App_SetButtonImage(IDB_ALERT, TBIMG_ALERT_ON);
      AppSettings.AlertEnabled = 1;
      App_SetMenuCommandText(IDM_SOUND_ALERT, App_LoadString(IDS_DISABLE_ALERT, AppSettings.Language));
      break;
    default:
      break;
  }
}

void OnClearTestArea() {
  // The test mode has its own Clear, which also resets the keystroke count.
  if (AppSettings.Mode == ModeTests) {
    OnTestClearArea();
    return;
  }
  App_SetButtonEnabled(IDB_CLEAR, false);
  App_EnableMenuCommand(IDM_CLEAR_TEST_AREA, false);
  if (AppSettings.Mode == ModeHands || AppSettings.Mode == ModeCrossing || AppSettings.Mode == ModeCustom)
    SetDlgItemTextW(AppScreen.MainWindow, IDC_TYPING_AREA, L"");
}

void OnDetailedStats() {
  switch (App_GetButtonImage(IDB_STATS)) {
    case TBIMG_STATS_CLOSED:
      App_SetButtonImage(IDB_STATS, TBIMG_STATS_OPEN);
      App_EnableMenuCommand(IDM_DETAILED_STATS, false);
      AppScreen.StatsWindow = OnOpenDetailedStats();
      break;
    case TBIMG_STATS_OPEN:
      App_SetButtonImage(IDB_STATS, TBIMG_STATS_CLOSED);
      if (AppScreen.StatsWindow) DestroyWindow(AppScreen.StatsWindow);
      AppScreen.StatsWindow = nullptr;
      App_EnableMenuCommand(IDM_DETAILED_STATS, true);
      break;
    default:
      break;
  }
}

// Decided by what is on the screen, not by the check mark, so that a wrong
// mark mends itself.
void OnViewBar(HWND bar, int command) {
  HMENU view = GetSubMenu(GetMenu(AppScreen.MainWindow), MENU_POS_VIEW);
  if (IsWindowVisible(bar)) {
    ShowWindow(bar, SW_HIDE);
    CheckMenuItem(view, command, MF_BYCOMMAND | MF_UNCHECKED);
  } else {
    ShowWindow(bar, SW_SHOW);
    CheckMenuItem(view, command, MF_BYCOMMAND | MF_CHECKED);
  }
}

// True when the command was handled here or handed on.
bool OnCommand(int command) {
  switch (command) {
    case IDB_OPEN:
    case IDM_OPEN: OnMenuOpen(); return true;
    case IDB_START_STOP: OnTestStartStop(); return true;
    case IDB_ALERT: OnSoundAlert(); return true;
    case IDB_CLEAR: OnClearTestArea(); return true;
    case IDB_STATS: OnDetailedStats(); return true;
    // The menu and the function keys run exactly the toolbar's code.
    case IDM_START_TEST:
    case IDM_SOUND_ALERT:
    case IDM_CLEAR_TEST_AREA:
    case IDM_DETAILED_STATS:
      SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_START_STOP + (command - IDM_START_TEST),
                   0);
      return true;
    case IDM_ENGLISH: App_SwitchLanguage(LangEnglish); return true;
    case IDM_FRENCH: App_SwitchLanguage(LangFrench); return true;
    case IDM_RUSSIAN: App_SwitchLanguage(LangRussian); return true;
    case IDC_LOGO_LINK: App_OpenPrimarySite(); return true;
    case IDC_TYPING_AREA: return true;  // the typing area's notifications
    case IDM_ABOUT:
      DialogBoxParamW(AppScreen.AppInstance, MAKEINTRESOURCEW(IDD_ABOUT), AppScreen.MainWindow,
                      App_AboutDlgProc, 0);
      return true;
    case IDM_EXIT:
      DestroyWindow(AppScreen.MainWindow);
      return true;
    case IDM_VIEW_TOOLBAR:
      OnViewBar(AppScreen.Toolbar, IDM_VIEW_TOOLBAR);
      return true;
    case IDM_VIEW_STATUSBAR:
      OnViewBar(AppScreen.StatusBar, IDM_VIEW_STATUSBAR);
      return true;
    case IDM_LHRH_WORDS: OnMenuMode12(ModeHands); return true;
    case IDM_LTOR_WORDS: OnMenuMode12(ModeCrossing); return true;
    case IDM_CUSTOM: OnMenuMode3(); return true;
    case IDM_TESTS: OnMenuMode4(); return true;
    case IDM_HTML_REPORT: OnMenuHtmlReport(); return true;
    case IDM_KEYBOARD_LAYOUT: App_OpenHelpPage(L"Hands_Positioning.htm"); return true;
    case IDM_ONLINE_HELP: App_OpenHelpPage(L"KW_Help.htm"); return true;
    case IDM_WEB_SITE: App_OpenWebSite(); return true;
    case IDM_PROGRESS: OnMenuProgress(); return true;
    default: return false;
  }
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (AppSettings.Mode == ModeTests && AppTest.TestState.ResultsPanelShown) {
    HBRUSH fill = CreateSolidBrush(AppSettings.BS_BackgroundColor);
    HGDIOBJ previous = SelectObject(dc, fill);
    const Rect& box = App_ResultsLayoutFor(AppSettings.Language).panel;
    const RECT panel = App_PxRect(box.left, box.top, box.right, box.bottom);
    RoundRect(dc, panel.left, panel.top, panel.right, panel.bottom, App_Px(kResultsPanelCorner),
              App_Px(kResultsPanelCorner));
    SelectObject(dc, previous);
    DeleteObject(fill);
  }
  EndPaint(window, &ps);
}

// Keeps the statistics window docked at the main window's right edge.
void OnMove() {
  if (!AppScreen.StatsWindow) return;
  RECT main;
  GetWindowRect(AppScreen.MainWindow, &main);
  SetWindowPos(
      AppScreen.StatsWindow, nullptr, main.right,
      main.top + App_Px(AppScreen.AppLayout.statsOffset), App_Px(AppScreen.AppLayout.statsWidth),
      App_Px(AppScreen.AppLayout.statsBottom - AppScreen.AppLayout.statsOffset), SWP_NOZORDER);
}

bool IsResultLabel(HWND control) {
  for (HWND label : AppScreen.Mode4ResultLabels)
    if (label && label == control) return true;
  return false;
}

}  // namespace

LRESULT CALLBACK App_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_CONTEXTMENU:
    case WM_CHAR:
      return 0;
    case WM_DESTROY:
      // The one place where settings are saved: Exit, the close box and
      // Alt+F4 all end here.
      App_XMLWriteSettings();
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
      OnMove();
      return 0;
    case WM_SIZE:
      if (AppScreen.Toolbar) SendMessageW(AppScreen.Toolbar, TB_AUTOSIZE, 0, 0);
      if (AppScreen.StatusBar) SendMessageW(AppScreen.StatusBar, WM_SIZE, wParam, lParam);
      return 0;
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_DPICHANGED:
      App_OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_NOTIFY:
      if (AppSettings.Mode == ModeCustom) return Mode3_OnListNotify(lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
      // The result labels let the rounded panel show through.
      if (AppSettings.Mode == ModeTests && IsResultLabel(reinterpret_cast<HWND>(lParam))) {
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      return 0;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam))) return 0;
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
