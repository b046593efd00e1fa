// Texts by string id and language, and what else follows the language: the
// menu, the Language submenu, the keyboard layout and the thread locale.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class MainFrame;

// What each language brings along. Any language value other than French or
// Russian gets the English row.
struct LanguageInfo {
  int language;            // LangEnglish, LangFrench, LangRussian
  LANGID resourceLanguage; // also the thread locale
  const wchar_t* folder;   // "EN", "FR", "RU"
  const wchar_t* layout;   // keyboard layout identifier
  int menu;                // IDM_MENU_EN ...
  int command;             // IDM_ENGLISH ...
  int label;               // IDS_LANG_ENGLISH ...
};
const LanguageInfo& App_LanguageInfo(int language);

// The text of a string in the string table of the language (at most 199
// characters); empty when the table has no such entry or the entry is
// empty.
std::wstring App_LoadString(int id, int language);
// The same text for the portable core.
std::u16string StringFor(int id, int language);

// A report column of a list view: its title (a string id), its width at 96
// DPI and its alignment (LVCFMT_*).
struct ListColumnSetup {
  int title;
  int width;
  int format;
};
// Inserts the columns in order, titled in the language, their widths at dpi.
void InsertListColumns(HWND list, const std::vector<ListColumnSetup>& columns, int language,
                           int dpi);
// Titles the columns in the language.
void RelabelListColumns(HWND list, const std::vector<ListColumnSetup>& columns, int language);

// Start-up: keyboard layout and thread locale of the language.
void App_ActivateLanguageLayout(int language);
// Loads and activates the keyboard layout of a language (left as it is when
// the layout cannot be loaded).
void App_ActivateKeyboardLayout(int language);
// Start-up: attaches the menu of the current language and checks View >
// Toolbar and View > Status Bar.
void App_LoadLanguageMenu(MainFrame& frame);
// Turns View > Language of the current menu into a submenu with one item per
// language whose folder exists in the current directory.
void App_BuildLanguageMenu(MainFrame& frame);
// Checks the language's item in the Language submenu.
void MarkLanguage(MainFrame& frame, int language);
// Shows string id of the language in the status bar's hint pane, when
// ShowSBHints is on.
void SetStatusHint(MainFrame& frame, int id, int language);
// Gives the main window the title string of the language; a window that
// has it already is left alone (setting it again only repaints the
// caption).
void SetMainTitle(MainFrame& frame, int language);
// Relabels the title, the status hint and the open secondary window of the
// screen shown (none: nothing).
void App_LocalizeStrings(MainFrame& frame, int language);
