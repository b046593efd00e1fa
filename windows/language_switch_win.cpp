// The language switch.
#include "windows/language_switch_win.h"

#include <windows.h>
#include <commctrl.h>

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "windows/app_win.h"
#include "windows/commands_win.h"
#include "windows/progress_window_win.h"
#include "windows/strings_win.h"
#include "drill/custom_words.h"
#include "windows/training_win.h"
#include "win32/fill_without_redraw_win.h"
#include "win32/list_view_win.h"
#include "drill/wordlists.h"

namespace {

// Switching to English says so in mode 4's title; the other modes put the
// plain title back when they relabel.
const wchar_t kEnglishSwitchTitle[] = L"Keywright (English Version)";

constexpr int kToolbarButtons = 5;
constexpr int kListColumns = 5;

}  // namespace

void App_SwitchLanguage(int language) {
  if (language != LangEnglish && language != LangFrench && language != LangRussian) {
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_CLEAR, 0);
    return;
  }
  const LanguageInfo& lang = App_LanguageInfo(language);
  AppSettings.Language = static_cast<int16_t>(language);
  App_XMLReadSampleTest();
  SetWindowTextW(AppScreen.MainWindow, language == LangEnglish
                                           ? kEnglishSwitchTitle
                                           : App_LoadString(IDS_TITLE, language).c_str());
  SetThreadLocale(lang.resourceLanguage);

  HMENU previous = GetMenu(AppScreen.MainWindow);
  SetMenu(AppScreen.MainWindow, LoadMenuW(AppScreen.AppInstance, MAKEINTRESOURCEW(lang.menu)));
  if (previous) DestroyMenu(previous);
  App_BuildLanguageMenu();
  App_MarkLanguage(language);

  if (AppSettings.Mode == ModeTests) OnMenuMode4();
  if (AppSettings.Mode == ModeCustom) App_LocalizeListColumns();
  App_SyncViewMenu();
  if (AppSettings.Mode == ModeHands || AppSettings.Mode == ModeCrossing ||
      AppSettings.Mode == ModeCustom) {
    // The word-list screen's two lists (none in mode 3, which reloads the
    // custom list instead).
    HWND left = GetDlgItem(AppScreen.MainWindow, IDC_LEFT_LIST);
    HWND right = GetDlgItem(AppScreen.MainWindow, IDC_RIGHT_LIST);
    SideListSink& lists = App_AttachSideLists(left, right);
    App_FillWithoutRedraw({left, right, GetDlgItem(AppScreen.MainWindow, IDC_CUSTOM_LIST)}, [&] {
      Mode12_LoadWordLists(AppSettings.Mode, language, lists, Mode3_LoadCustomList);
    });
  }
  App_LocalizeStrings(language);
  App_LocalizeToolTips(language);
  App_ActivateKeyboardLayout(language);
  Progress_OnLanguageChanged();
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_CLEAR, 0);
}

void App_LocalizeToolTips(int language) {
  for (int i = 0; i < kToolbarButtons; ++i) {
    std::wstring tip = App_LoadString(IDS_TIP_OPEN + i, language);
    if (tip.empty()) continue;
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    info.pszText = &tip[0];
    SendMessageW(AppScreen.Toolbar, TB_SETBUTTONINFOW, IDB_OPEN + i,
                 reinterpret_cast<LPARAM>(&info));
  }
}

void App_LocalizeListColumns() {
  HWND list = GetDlgItem(AppScreen.MainWindow, IDC_CUSTOM_LIST);
  for (int i = 0; i < kListColumns; ++i)
    App_SetListColumnTitle(list, i, App_LoadString(IDS_COL_WORD + i, AppSettings.Language).c_str());
}

void App_SyncViewMenu() {
  HMENU view = GetSubMenu(GetMenu(AppScreen.MainWindow), MENU_POS_VIEW);
  CheckMenuItem(view, IDM_VIEW_TOOLBAR,
                MF_BYCOMMAND | (IsWindowVisible(AppScreen.Toolbar) ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(view, IDM_VIEW_STATUSBAR,
                MF_BYCOMMAND | (IsWindowVisible(AppScreen.StatusBar) ? MF_CHECKED : MF_UNCHECKED));
}
