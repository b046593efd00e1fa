// The main window procedure: messages, the command hub, and the frame's own
// toolbar switch (the sound alert); the commands of a screen go to the
// screen shown, the test's commands to the test flow on every screen.
#include <windows.h>
#include <commctrl.h>

#include "resources/resource.h"
#include "settings/settings_model.h"
#include "trainer/trainer.h"
#include "win32/window_object_win.h"
#include "windows/about_box_win.h"
#include "windows/language_switch_win.h"
#include "windows/main_frame_win.h"
#include "windows/online_win.h"
#include "windows/progress_window_win.h"
#include "windows/screen_win.h"
#include "windows/screens_win.h"
#include "windows/strings_win.h"
#include "windows/test_commands_win.h"

namespace {

// Lasts for the run only; the setting in the file is not touched.
void OnSoundAlert(MainFrame& frame) {
  AppSettingsRecord& settings = frame.trainer.AppSettings;
  switch (frame.ButtonImage(IDB_ALERT)) {
    case TBIMG_ALERT_ON:
      frame.SetButtonImage(IDB_ALERT, TBIMG_ALERT_OFF);
      settings.AlertEnabled = 0;
      frame.SetMenuCommandText(IDM_SOUND_ALERT,
                               App_LoadString(IDS_ENABLE_ALERT, settings.Language).c_str());
      break;
    case TBIMG_ALERT_OFF:
      frame.SetButtonImage(IDB_ALERT, TBIMG_ALERT_ON);
      settings.AlertEnabled = 1;
      frame.SetMenuCommandText(IDM_SOUND_ALERT,
                               App_LoadString(IDS_DISABLE_ALERT, settings.Language).c_str());
      break;
    default:
      break;
  }
}

// The screen's Clear; without a screen only the command greys.
void OnClearTestArea(MainFrame& frame) {
  if (frame.screen) {
    frame.screen->OnClear();
    return;
  }
  frame.SetButtonEnabled(IDB_CLEAR, false);
  frame.EnableMenuCommand(IDM_CLEAR_TEST_AREA, false);
}

// Decided by what is on the screen, not by the check mark, so that a wrong
// mark mends itself.
void OnViewBar(MainFrame& frame, HWND bar, int command) {
  HMENU view = GetSubMenu(GetMenu(frame.MainWindow), MENU_POS_VIEW);
  if (IsWindowVisible(bar)) {
    ShowWindow(bar, SW_HIDE);
    CheckMenuItem(view, command, MF_BYCOMMAND | MF_UNCHECKED);
  } else {
    ShowWindow(bar, SW_SHOW);
    CheckMenuItem(view, command, MF_BYCOMMAND | MF_CHECKED);
  }
}

// True when the command was handled here or handed on.
bool OnCommand(MainFrame& frame, int command) {
  switch (command) {
    case IDB_ALERT: OnSoundAlert(frame); return true;
    case IDB_CLEAR: OnClearTestArea(frame); return true;
    // The menu and the function keys run exactly the toolbar's code.
    case IDM_START_TEST:
    case IDM_SOUND_ALERT:
    case IDM_CLEAR_TEST_AREA:
    case IDM_DETAILED_STATS:
      SendMessageW(frame.MainWindow, WM_COMMAND, IDB_START_STOP + (command - IDM_START_TEST), 0);
      return true;
    case IDM_ENGLISH: App_SwitchLanguage(frame, LangEnglish); return true;
    case IDM_FRENCH: App_SwitchLanguage(frame, LangFrench); return true;
    case IDM_RUSSIAN: App_SwitchLanguage(frame, LangRussian); return true;
    case IDC_LOGO_LINK: OpenPrimarySite(); return true;
    case IDC_TYPING_AREA: return true;  // the typing area's notifications
    case IDM_ABOUT:
      DialogBoxParamW(frame.AppInstance, MAKEINTRESOURCEW(IDD_ABOUT), frame.MainWindow,
                      App_AboutDlgProc, frame.trainer.AppSettings.Language);
      return true;
    case IDM_EXIT:
      DestroyWindow(frame.MainWindow);
      return true;
    case IDM_VIEW_TOOLBAR:
      OnViewBar(frame, frame.Toolbar, IDM_VIEW_TOOLBAR);
      return true;
    case IDM_VIEW_STATUSBAR:
      OnViewBar(frame, frame.StatusBar, IDM_VIEW_STATUSBAR);
      return true;
    case IDM_KEYBOARD_LAYOUT:
      App_OpenHelpPage(L"Hands_Positioning.htm", frame.trainer.AppSettings.Language);
      return true;
    case IDM_ONLINE_HELP:
      App_OpenHelpPage(L"KW_Help.htm", frame.trainer.AppSettings.Language);
      return true;
    case IDM_WEB_SITE: App_OpenWebSite(); return true;
    case IDM_CHECK_UPDATES: CheckForUpdates(frame); return true;
    case IDM_PROGRESS: OnMenuProgress(frame); return true;
    default:
      break;
  }
  // A mode's menu item builds its screen; the screen shown takes its own
  // commands, and the test's commands act on any other screen as well.
  if (const ScreenRow* row = ScreenRowForCommand(command)) {
    frame.ShowScreen(row->mode);
    return true;
  }
  if (frame.screen && frame.screen->OnCommand(command)) return true;
  FrameTestWindow effects(frame);
  TestFlow flow = MakeTestFlow(frame, effects);
  return OnTestCommand(frame, flow, command);
}

// Keeps the statistics window docked at the main window's right edge.
void DockStatsWindow(MainFrame& frame) {
  if (!frame.StatsWindow) return;
  RECT main;
  GetWindowRect(frame.MainWindow, &main);
  const LayoutSet& at = frame.AppLayout;
  SetWindowPos(frame.StatsWindow, nullptr, main.right, main.top + frame.Px(at.statsOffset),
               frame.Px(at.statsWidth), frame.Px(at.statsBottom - at.statsOffset), SWP_NOZORDER);
}

void OnPaint(MainFrame& frame, HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (frame.screen) frame.screen->Paint(dc);
  EndPaint(window, &ps);
}

}  // namespace

LRESULT CALLBACK App_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The frame comes with the creation; every later message finds it here.
  MainFrame* frame = win32::BoundObject<MainFrame>(window, message, lParam);
  if (!frame) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
    case WM_CONTEXTMENU:
    case WM_CHAR:
      return 0;
    case WM_DESTROY:
      // The one place where settings are saved: Exit, the close box and
      // Alt+F4 all end here.
      frame->trainer.SaveSettings();
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      win32::UnbindWindowObject(window);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_MOVE:
      DockStatsWindow(*frame);
      return 0;
    case WM_SIZE:
      if (frame->Toolbar) SendMessageW(frame->Toolbar, TB_AUTOSIZE, 0, 0);
      if (frame->StatusBar) SendMessageW(frame->StatusBar, WM_SIZE, wParam, lParam);
      return 0;
    case WM_PAINT:
      OnPaint(*frame, window);
      return 0;
    case WM_DPICHANGED:
      App_OnDpiChanged(*frame, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_INPUTLANGCHANGE:
      if (frame->screen) frame->screen->OnInputLanguageChanged();
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NOTIFY:
      return frame->screen ? frame->screen->OnNotify(reinterpret_cast<NMHDR*>(lParam)) : 0;
    case WM_CTLCOLORSTATIC: {
      LRESULT brush = 0;
      if (frame->screen &&
          frame->screen->OnCtlColorStatic(reinterpret_cast<HDC>(wParam),
                                          reinterpret_cast<HWND>(lParam), brush))
        return brush;
      return 0;
    }
    case WM_COMMAND:
      if (OnCommand(*frame, LOWORD(wParam))) return 0;
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
