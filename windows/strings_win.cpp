// Localized strings, menus and keyboard layouts.
#include "windows/strings_win.h"

#include <commctrl.h>

#include <vector>

#include "resources/resource.h"
#include "base/languages.h"
#include "settings/app_settings.h"
#include "windows/app_win.h"
#include "base/trace.h"

namespace {

// The window layer's side of each row of the language table: its menu, its
// item in the Language submenu and that item's label. The rest comes from
// the table itself.
struct LanguageResources {
  int menu;
  int command;
  int label;
};
constexpr LanguageResources kResources[kLanguageCount] = {
    {IDM_MENU_EN, IDM_ENGLISH, IDS_LANG_ENGLISH},
    {IDM_MENU_FR, IDM_FRENCH, IDS_LANG_FRENCH},
    {IDM_MENU_RU, IDM_RUSSIAN, IDS_LANG_RUSSIAN},
};

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

const std::vector<LanguageInfo>& Languages() {
  static const std::vector<LanguageInfo> rows = [] {
    std::vector<LanguageInfo> made;
    for (int i = 0; i < kLanguageCount; ++i) {
      const LanguageRow& row = kLanguageTable[i];
      made.push_back({row.language, static_cast<LANGID>(row.windowsLanguage), Wide(row.code),
                      Wide(row.keyboardLayout), kResources[i].menu, kResources[i].command,
                      kResources[i].label});
    }
    return made;
  }();
  return rows;
}

// A text is cut where the 200-character buffer it was always shown from
// ended.
constexpr int kMaxStringChars = 199;
constexpr int kStringsPerBlock = 16;

}  // namespace

const LanguageInfo& App_LanguageInfo(int language) {
  for (const LanguageInfo& info : Languages())
    if (info.language == language) return info;
  return Languages()[0];
}

std::wstring App_LoadString(int id, int language) {
  if (id < 0 || id > 0xFFFF) return std::wstring();  // string ids are 16 bits
  const LanguageInfo& lang = App_LanguageInfo(language);
  // The string tables are the program's own resources.
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceExW(program, RT_STRING, MAKEINTRESOURCEW(id / kStringsPerBlock + 1),
                                lang.resourceLanguage);
  if (!found) return std::wstring();
  HGLOBAL loaded = LoadResource(program, found);
  if (!loaded) return std::wstring();
  const WORD* entry = static_cast<const WORD*>(LockResource(loaded));
  if (!entry) return std::wstring();
  // A block is 16 entries, each a length and that many characters.
  const WORD* end = entry + SizeofResource(program, found) / sizeof(WORD);
  for (int index = 0; index < kStringsPerBlock && entry < end; ++index) {
    const WORD length = *entry++;
    if (index == id % kStringsPerBlock && length != 0) {
      int count = length;
      if (count > kMaxStringChars) count = kMaxStringChars;
      if (entry + count > end) count = static_cast<int>(end - entry);
      return std::wstring(entry, entry + count);
    }
    entry += length;
  }
  return std::wstring();
}

std::u16string App_StringFor(int id, int language) {
  const std::wstring text = App_LoadString(id, language);
  return std::u16string(text.begin(), text.end());
}

StringTable& App_StringTable() {
  class ResourceStrings : public StringTable {
   public:
    std::u16string Text(int id, int language) override { return App_StringFor(id, language); }
  };
  static ResourceStrings table;
  return table;
}

void App_ActivateKeyboardLayout(int language) {
  HKL layout = LoadKeyboardLayoutW(App_LanguageInfo(language).layout, 0);
  if (layout) ActivateKeyboardLayout(layout, 0);
}

void App_ActivateLanguageLayout() {
  App_ActivateKeyboardLayout(AppSettings.Language);
  SetThreadLocale(App_LanguageInfo(AppSettings.Language).resourceLanguage);
}

void App_LoadLanguageMenu() {
  HMENU menu = LoadMenuW(AppScreen.AppInstance,
                         MAKEINTRESOURCEW(App_LanguageInfo(AppSettings.Language).menu));
  SetMenu(AppScreen.MainWindow, menu);
  HMENU view = GetSubMenu(menu, MENU_POS_VIEW);
  CheckMenuItem(view, IDM_VIEW_TOOLBAR, MF_BYCOMMAND | MF_CHECKED);
  CheckMenuItem(view, IDM_VIEW_STATUSBAR, MF_BYCOMMAND | MF_CHECKED);
}

// A language is offered when its folder exists. The folder is opened only
// to see that it is there, so it must not matter who else has it open.
static bool LanguageFolderExists(const LanguageInfo& lang) {
  HANDLE folder = CreateFileW(lang.folder, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  CloseHandle(folder);
  return true;
}

void App_BuildLanguageMenu() {
  HMENU languages = CreatePopupMenu();
  for (const LanguageInfo& lang : Languages()) {
    if (!LanguageFolderExists(lang)) continue;
    AppendMenuW(languages, MF_STRING, lang.command,
                App_LoadString(lang.label, AppSettings.Language).c_str());
  }
  HMENU view = GetSubMenu(GetMenu(AppScreen.MainWindow), MENU_POS_VIEW);
  ModifyMenuW(view, IDM_LANGUAGE, MF_BYCOMMAND | MF_POPUP | MF_STRING,
              reinterpret_cast<UINT_PTR>(languages),
              App_LoadString(IDS_LANGUAGE, AppSettings.Language).c_str());
}

void App_MarkLanguage(int language) {
  CheckMenuItem(GetMenu(AppScreen.MainWindow), App_LanguageInfo(language).command,
                MF_BYCOMMAND | MF_CHECKED);
}

void App_SetStatusHint(int id, int language) {
  if (!AppSettings.ShowSBHints) return;
  SendMessageW(AppScreen.StatusBar, SB_SETTEXTW, 0,
               reinterpret_cast<LPARAM>(App_LoadString(id, language).c_str()));
}

void App_LocalizeStrings(int language) {
  App_TraceEnter("App_LocalizeStrings");
  switch (AppSettings.Mode) {
    case ModeHands:
    case ModeCrossing:
      SetWindowTextW(AppScreen.MainWindow, App_LoadString(IDS_TITLE, AppSettings.Language).c_str());
      App_SetStatusHint(IDS_HINT_WORD_LISTS, AppSettings.Language);
      break;
    case ModeCustom: {
      SetWindowTextW(AppScreen.MainWindow, App_LoadString(IDS_TITLE, language).c_str());
      const LRESULT rows =
          SendDlgItemMessageW(AppScreen.MainWindow, IDC_CUSTOM_LIST, LVM_GETITEMCOUNT, 0, 0);
      App_SetStatusHint(rows > 0 ? IDS_HINT_CUSTOM : IDS_HINT_CUSTOM_EMPTY, language);
      break;
    }
    case ModeTests:
      // The statistics window's buttons; with no window they go nowhere.
      if (AppScreen.StatsWindow) {
        SetDlgItemTextW(AppScreen.StatsWindow, IDC_CREATE_CUSTOM,
                        App_LoadString(IDS_CREATE_CUSTOM_LIST, language).c_str());
        SetDlgItemTextW(AppScreen.StatsWindow, IDC_CHECK_ALL,
                        App_LoadString(IDS_CHECK_ALL, language).c_str());
      }
      break;
  }
  App_TraceExit("App_LocalizeStrings");
}
