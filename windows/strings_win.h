// Texts by string id and language, and what else follows the language: the
// menu, the Language submenu, the keyboard layout and the thread locale.
#pragma once

#include <windows.h>

#include <string>

#include "typingtest/test_window.h"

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
std::u16string App_StringFor(int id, int language);
// The string table of the resources, for the test mode's TestIo.
StringTable& App_StringTable();

// Start-up: keyboard layout and thread locale of the current language.
void App_ActivateLanguageLayout();
// Loads and activates the keyboard layout of a language (left as it is when
// the layout cannot be loaded).
void App_ActivateKeyboardLayout(int language);
// Start-up: attaches the menu of the current language and checks View >
// Toolbar and View > Status Bar.
void App_LoadLanguageMenu();
// Turns View > Language of the current menu into a submenu with one item per
// language whose folder exists in the current directory.
void App_BuildLanguageMenu();
// Checks the language's item in the Language submenu.
void App_MarkLanguage(int language);
// Shows string id of the language in the status bar's hint pane, when
// ShowSBHints is on.
void App_SetStatusHint(int id, int language);
// Relabels the title, the status hint and the open secondary window of the
// current mode.
void App_LocalizeStrings(int language);
