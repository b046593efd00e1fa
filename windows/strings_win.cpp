// Localized strings, menus and keyboard layouts.
#include "windows/strings_win.h"

#include <commctrl.h>

#include <vector>

#include "base/geometry.h"
#include "base/languages.h"
#include "base/trace.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/list_view_win.h"
#include "win32/wide_string_win.h"
#include "windows/main_frame_win.h"
#include "windows/screen_win.h"

namespace {

// The window layer's side of each row of the language table: its menu, its
// item in the Language submenu and that item's label. The rest comes from
// the table itself.
struct LanguageResources {
  // The menu resource this language's row loads as the main window's menu.
  int menu;
  int command;
  int label;
};
constexpr LanguageResources kResources[kLanguageCount] = {
    {IDM_MENU_EN, IDM_ENGLISH, IDS_LANG_ENGLISH},
    {IDM_MENU_FR, IDM_FRENCH, IDS_LANG_FRENCH},
    {IDM_MENU_RU, IDM_RUSSIAN, IDS_LANG_RUSSIAN},
};

// Built once, on the first call, by pairing row i of kLanguageTable with row i of kResources, so
// both tables must list the languages in the same order. Every lookup below walks this vector.
const std::vector<LanguageInfo>& Languages() {
  static const std::vector<LanguageInfo> rows = [] {
    std::vector<LanguageInfo> made;
    for (int i = 0; i < kLanguageCount; ++i) {
      const LanguageRow& row = kLanguageTable[i];
      made.push_back({row.language, static_cast<LANGID>(row.windowsLanguage), WStr(row.code),
                      WStr(row.keyboardLayout), kResources[i].menu, kResources[i].command,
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

// Returns the first row whose language matches; any other value falls back to row 0, whose
// resources are the English menu and item.
const LanguageInfo& App_LanguageInfo(int language) {
  for (const LanguageInfo& info : Languages())
    if (info.language == language) return info;
  return Languages()[0];
}

std::wstring App_LoadString(int id, int language) {
  // A negative id also ends here, since FindResourceExW could not name its block.
  if (id < 0 || id > 0xFFFF) return std::wstring();  // string ids are 16 bits
  const LanguageInfo& lang = App_LanguageInfo(language);
  // The string tables are the program's own resources.
  HMODULE program = GetModuleHandleW(nullptr);
  // Strings are stored in blocks of 16, and block n holds ids (n-1)*16 to n*16-1. For id 1086 that
  // is block 68, and the wanted entry is index 14 in it.
  HRSRC found = FindResourceExW(program, RT_STRING, MAKEINTRESOURCEW(id / kStringsPerBlock + 1),
                                lang.resourceLanguage);
  if (!found) return std::wstring();
  HGLOBAL loaded = LoadResource(program, found);
  if (!loaded) return std::wstring();
  const WORD* entry = static_cast<const WORD*>(LockResource(loaded));
  if (!entry) return std::wstring();
  // A block is 16 entries, each a length and that many characters.
  const WORD* end = entry + SizeofResource(program, found) / sizeof(WORD);
  // Entries are packed one after another, so each one before the wanted index is skipped by its
  // length. The bound on end keeps a short block from being read past.
  for (int index = 0; index < kStringsPerBlock && entry < end; ++index) {
    const WORD length = *entry++;
    // A zero-length entry at the wanted index matches nothing later, so the loop runs out and the
    // result is empty.
    if (index == id % kStringsPerBlock && length != 0) {
      int count = length;
      if (count > kMaxStringChars) count = kMaxStringChars;
      // A length running past the resource data is clamped to what is there.
      if (entry + count > end) count = static_cast<int>(end - entry);
      return std::wstring(entry, entry + count);
    }
    entry += length;
  }
  return std::wstring();
}

std::u16string StringFor(int id, int language) {
  return U16(App_LoadString(id, language));
}

void App_ActivateKeyboardLayout(int language) {
  HKL layout = LoadKeyboardLayoutW(App_LanguageInfo(language).layout, 0);
  if (layout) ActivateKeyboardLayout(layout, 0);
}

void App_ActivateLanguageLayout(int language) {
  App_ActivateKeyboardLayout(language);
  // A LANGID serves as an LCID with the default sort order, so the locale follows the resource
  // language.
  SetThreadLocale(App_LanguageInfo(language).resourceLanguage);
}

void App_LoadLanguageMenu(MainFrame& frame) {
  HMENU menu = LoadMenuW(frame.AppInstance,
                         MAKEINTRESOURCEW(App_LanguageInfo(frame.trainer.AppSettings.Language).menu));
  SetMenu(frame.MainWindow, menu);
  HMENU view = GetSubMenu(menu, MENU_POS_VIEW);
  // Both items are checked because the toolbar and status bar are shown at start-up.
  CheckMenuItem(view, IDM_VIEW_TOOLBAR, MF_BYCOMMAND | MF_CHECKED);
  CheckMenuItem(view, IDM_VIEW_STATUSBAR, MF_BYCOMMAND | MF_CHECKED);
}

// A language is offered when its folder exists. The folder is opened only
// to see that it is there, so it must not matter who else has it open.
static bool LanguageFolderExists(const LanguageInfo& lang) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory. The folder name is
  // relative, so it is looked up in the current directory.
  HANDLE folder = CreateFileW(lang.folder, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  CloseHandle(folder);
  return true;
}

void App_BuildLanguageMenu(MainFrame& frame) {
  const int language = frame.trainer.AppSettings.Language;
  HMENU languages = CreatePopupMenu();
  for (const LanguageInfo& lang : Languages()) {
    if (!LanguageFolderExists(lang)) continue;
    // Labels are in the current language, not the language each item selects.
    AppendMenuW(languages, MF_STRING, lang.command, App_LoadString(lang.label, language).c_str());
  }
  HMENU view = GetSubMenu(GetMenu(frame.MainWindow), MENU_POS_VIEW);
  // IDM_LANGUAGE is replaced in place by the popup, which from then on belongs to the menu bar.
  ModifyMenuW(view, IDM_LANGUAGE, MF_BYCOMMAND | MF_POPUP | MF_STRING,
              reinterpret_cast<UINT_PTR>(languages), App_LoadString(IDS_LANGUAGE, language).c_str());
}

void MarkLanguage(MainFrame& frame, int language) {
  CheckMenuItem(GetMenu(frame.MainWindow), App_LanguageInfo(language).command,
                MF_BYCOMMAND | MF_CHECKED);
}

void SetStatusHint(MainFrame& frame, int id, int language) {
  if (!frame.trainer.AppSettings.ShowSBHints) return;
  // The temporary string outlives the call, because SendMessageW returns only after the status bar
  // has copied the text into pane 0.
  SendMessageW(frame.StatusBar, SB_SETTEXTW, 0,
               reinterpret_cast<LPARAM>(App_LoadString(id, language).c_str()));
}

void App_LocalizeStrings(MainFrame& frame, int language) {
  TraceEnter("App_LocalizeStrings");
  // With no screen shown, only the trace runs.
  if (frame.screen) frame.screen->Relabel(language);
  TraceExit("App_LocalizeStrings");
}

void InsertListColumns(HWND list, const std::vector<ListColumnSetup>& columns, int language,
                           int dpi) {
  int index = 0;
  // Column indexes follow vector order, from 0.
  for (const ListColumnSetup& column : columns)
    InsertListColumn(list, index++, App_LoadString(column.title, language).c_str(),
                         ScaleToDpi(column.width, dpi), column.format);
}

void RelabelListColumns(HWND list, const std::vector<ListColumnSetup>& columns, int language) {
  int index = 0;
  for (const ListColumnSetup& column : columns)
    SetListColumnTitle(list, index++, App_LoadString(column.title, language).c_str());
}

void SetMainTitle(MainFrame& frame, int language) {
  const std::wstring title = App_LoadString(IDS_TITLE, language);
  const int length = GetWindowTextLengthW(frame.MainWindow);
  // The text is read only when the lengths match. For "Keywright" that is 9 characters in a buffer
  // of 10, leaving room for the terminator, which is then cut off.
  if (length == static_cast<int>(title.size())) {
    std::wstring shown(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(frame.MainWindow, &shown[0], length + 1);
    shown.resize(static_cast<size_t>(length));
    if (shown == title) return;
  }
  SetWindowTextW(frame.MainWindow, title.c_str());
}
