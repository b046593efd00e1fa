// The language switch.
#include "windows/language_switch_win.h"

#include <windows.h>
#include <commctrl.h>

#include "resources/resource.h"
#include "settings/settings_model.h"
#include "trainer/trainer.h"
#include "windows/main_frame_win.h"
#include "windows/progress_window_win.h"
#include "windows/screen_win.h"
#include "windows/strings_win.h"

namespace {

// Switching to English says so in the test screen's title; the other
// screens put the plain title back when they relabel.
const wchar_t kEnglishSwitchTitle[] = L"Keywright (English Version)";

constexpr int kToolbarButtons = 5;

}  // namespace

// The order of steps matters: the setting changes and the sample test is read again before the
// title is set. The new menu is set before App_BuildLanguageMenu and MarkLanguage, which work on
// it. App_SyncViewMenu runs after that, because the menu loaded from resources has its View marks
// set again from the bars.
void App_SwitchLanguage(MainFrame& frame, int language) {
  // Any other value touches neither the setting, the title, the menu nor the tooltips; it only
  // clears the typing area.
  if (language != LangEnglish && language != LangFrench && language != LangRussian) {
    SendMessageW(frame.MainWindow, WM_COMMAND, IDB_CLEAR, 0);
    return;
  }
  Trainer& trainer = frame.trainer;
  const LanguageInfo& lang = App_LanguageInfo(language);
  trainer.AppSettings.Language = static_cast<int16_t>(language);
  App_XMLReadSampleTest(trainer.AppSettings, trainer.AppSettingsState);
  // Only English names the version in the title; the other languages take IDS_TITLE in their own
  // language.
  SetWindowTextW(frame.MainWindow, language == LangEnglish
                                       ? kEnglishSwitchTitle
                                       : App_LoadString(IDS_TITLE, language).c_str());
  SetThreadLocale(lang.resourceLanguage);

  // The old menu is destroyed only once SetMenu has given the window the new one.
  HMENU previous = GetMenu(frame.MainWindow);
  SetMenu(frame.MainWindow, LoadMenuW(frame.AppInstance, MAKEINTRESOURCEW(lang.menu)));
  if (previous) DestroyMenu(previous);
  App_BuildLanguageMenu(frame);
  MarkLanguage(frame, language);

  // The screen is built again in the new language, or reloads its lists.
  if (frame.screen) {
    // Screens that rebuild are shown again in their own mode; the others relabel and reload their
    // lists in place.
    if (frame.screen->RebuiltOnLanguageSwitch())
      frame.ShowScreen(frame.screen->Mode());
    else
      frame.screen->OnLanguageSwitched(language);
  }
  App_SyncViewMenu(frame);
  App_LocalizeStrings(frame, language);
  App_LocalizeToolTips(frame, language);
  App_ActivateKeyboardLayout(language);
  Progress_OnLanguageChanged(frame);
  // Clearing comes last, so the typing area ends empty and the Clear button and menu item end
  // disabled, as the tests expect.
  SendMessageW(frame.MainWindow, WM_COMMAND, IDB_CLEAR, 0);
}

// Tooltip string IDS_TIP_OPEN + i belongs to button IDB_OPEN + i, so both sets of ids must run in
// the same order, kToolbarButtons long.
void App_LocalizeToolTips(MainFrame& frame, int language) {
  for (int i = 0; i < kToolbarButtons; ++i) {
    std::wstring tip = App_LoadString(IDS_TIP_OPEN + i, language);
    // A missing string leaves that button's current tooltip as it is.
    if (tip.empty()) continue;
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    info.pszText = &tip[0];
    SendMessageW(frame.Toolbar, TB_SETBUTTONINFOW, IDB_OPEN + i, reinterpret_cast<LPARAM>(&info));
  }
}

void App_SyncViewMenu(MainFrame& frame) {
  // The View submenu is found by its position MENU_POS_VIEW, not by a command id.
  HMENU view = GetSubMenu(GetMenu(frame.MainWindow), MENU_POS_VIEW);
  CheckMenuItem(view, IDM_VIEW_TOOLBAR,
                MF_BYCOMMAND | (IsWindowVisible(frame.Toolbar) ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(view, IDM_VIEW_STATUSBAR,
                MF_BYCOMMAND | (IsWindowVisible(frame.StatusBar) ? MF_CHECKED : MF_UNCHECKED));
}
