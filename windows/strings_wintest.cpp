// The string tables, menus and keyboard texts as the trainer loads them
// from its own resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"
#include "testing/wintest_fixture_win.h"
#include "drill/wordlists.h"

namespace {

using kwwintest::MenuItemText;

class Strings : public ::testing::Test {};

std::wstring Load(int id, int language) {
  const std::wstring text = App_LoadString(id, language);
  return text.empty() ? std::wstring(L"<missing>") : text;
}

TEST_F(Strings, TextsComeBackInTheirLanguage) {
  struct Case {
    int id, language;
    const wchar_t* text;
  };
  const Case cases[] = {
      {IDS_TITLE, 1, L"Keywright"},
      {IDS_TITLE, 2, L"Keywright (Version Française)"},
      {IDS_TITLE, 3, L"Keywright (Русская версия)"},
      {IDS_TITLE, 0, L"Keywright"},
      {IDS_CLASSNAME, 2, L"KWPWIN32"},
      {IDS_CLASSNAME, 3, L"KWPWIN32"},
      {IDS_VERSION, 3, L"Keywright, версия 1.4."},
      {IDS_LANG_FRENCH, 2, L"Français\tCtrl+F"},
      {IDS_LANG_RUSSIAN, 3, L"Русский\tCtrl+R"},
      {IDS_STOP_TEST, 2, L"&Cesser le test\tF6"},
      {IDS_STOP_TEST, 3, L"Оста&новить тест\tF6"},
      {IDS_ENABLE_ALERT, 2, L"Actualiser l'&alerte sonore"},
      {IDS_HINT_CUSTOM_EMPTY, 3, L"Для тренинга в данном режиме сначала выполните тест (Ctrl+T)"},
      {IDS_LEGEND_R2L, 1, L"R2L Words:  "},
      {IDS_CUSTOM_HINT_QUESTION, 1,
       L"Continue training with words from the                     Custom List?"},
      {IDS_LEFT_HAND_LETTERS, 1, L"qwertasdfgzxcvbQWERTASDFDGZXCVB"},
      {IDS_RIGHT_HAND_LETTERS, 3, L"нгшщзхъролджэтьбюНГШЩЗХРОЛДЖЭТЬБЮ"},
      {IDS_SATURDAY, 3, L"Суббота"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Load(c.id, c.language), c.text) << "language " << c.language;
  }
}

TEST_F(Strings, AnUnknownLanguageGetsTheEnglishTable) {
  const std::wstring english = Load(IDS_COPYRIGHT, 1);
  EXPECT_NE(english.find(L"Orvane LLC"), std::wstring::npos);
  for (int language : {0, 4, 7, -1}) EXPECT_EQ(Load(IDS_COPYRIGHT, language), english) << language;
  EXPECT_NE(Load(IDS_COPYRIGHT, 2), english);
}

TEST_F(Strings, MissingEntriesGiveEmptyTexts) {
  // 1086 and 1099 lie in blocks that exist but hold no text for them; 9999
  // and 60000 lie in blocks that do not exist at all.
  for (int id : {1086, 1099, 1103, 9999, 60000, -1, 70000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(App_LoadString(id, 1), L"");
    EXPECT_EQ(StringFor(id, 2), u"");
  }
}

TEST_F(Strings, EachTextIsTheCallersOwn) {
  const std::wstring first = App_LoadString(IDS_TITLE, 1);
  const std::wstring second = App_LoadString(IDS_LANGUAGE, 3);
  EXPECT_EQ(first, L"Keywright");
  EXPECT_EQ(second, L"Язык");
  EXPECT_EQ(StringFor(IDS_LANGUAGE, 2), u"Langue");
}

TEST_F(Strings, EveryIdIsInEveryTable) {
  std::vector<int> ids = {IDS_TITLE, IDS_CLASSNAME, IDS_HINTS_CAPTION, IDS_NO_CONNECTION,
                          IDS_INVALID_SAMPLE, IDS_STOP_TEST, IDS_DISABLE_ALERT, IDS_ENABLE_ALERT};
  for (int id = 1000; id <= 1085; ++id) ids.push_back(id);
  for (int id = IDS_LESSONS_FIRST; id <= IDS_LESSONS_LAST; ++id) ids.push_back(id);
  for (int id = IDS_UPDATE_FIRST; id <= IDS_UPDATE_LAST; ++id) ids.push_back(id);
  for (int language = 1; language <= 3; ++language) {
    for (int id : ids) {
      const std::wstring text = App_LoadString(id, language);
      ASSERT_FALSE(text.empty()) << "id " << id << " language " << language;
      EXPECT_LT(text.size(), 199u) << "id " << id << " language " << language;
    }
  }
}

TEST_F(Strings, LetterSetsMatchTheJudges) {
  for (int language = 1; language <= 3; ++language) {
    SCOPED_TRACE(language);
    EXPECT_EQ(StringFor(IDS_LEFT_HAND_LETTERS, language), LeftHandLetters(language));
    EXPECT_EQ(StringFor(IDS_RIGHT_HAND_LETTERS, language), RightHandLetters(language));
  }
}

// ---------------------------------------------------------------- menus ----

// One item of a menu as the structure checks see it: where it is, what it
// sends, and the shortcut its text shows after the tab.
struct MenuShape {
  std::wstring path;  // "2.1": popup 2, item 1
  UINT id;            // command id; 0 for a separator or a popup
  bool separator;
  bool popup;
  std::wstring text;  // without the shortcut
  std::wstring shortcut;
};

void CollectShape(HMENU menu, const std::wstring& prefix, std::vector<MenuShape>& out) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MenuShape item;
    item.path = prefix + std::to_wstring(i);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    item.separator = (state & MF_SEPARATOR) != 0;
    HMENU sub = GetSubMenu(menu, i);
    item.popup = sub != nullptr;
    item.id = item.separator || item.popup ? 0 : GetMenuItemID(menu, i);
    const std::wstring full = MenuItemText(menu, static_cast<UINT>(i));
    const size_t tab = full.find(L'\t');
    item.text = full.substr(0, tab);
    if (tab != std::wstring::npos) item.shortcut = full.substr(tab + 1);
    out.push_back(item);
    if (sub) CollectShape(sub, item.path + L".", out);
  }
}

// "Ctrl+O", "F6": an accelerator as menus show it.
std::wstring AcceleratorText(const ACCEL& a) {
  std::wstring text;
  if (a.fVirt & FCONTROL) text += L"Ctrl+";
  if (a.fVirt & FSHIFT) text += L"Shift+";
  if (a.fVirt & FALT) text += L"Alt+";
  if (a.key >= VK_F1 && a.key <= VK_F24) return text + L"F" + std::to_wstring(a.key - VK_F1 + 1);
  if ((a.key >= 'A' && a.key <= 'Z') || (a.key >= '0' && a.key <= '9'))
    return text + static_cast<wchar_t>(a.key);
  return text + L"?";
}

std::vector<ACCEL> AcceleratorTable() {
  HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDA_ACCELERATORS));
  std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
  if (!entries.empty()) CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  return entries;
}

std::vector<MenuShape> ShapeOf(int resource) {
  std::vector<MenuShape> shape;
  HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
  if (!menu) return shape;
  CollectShape(menu, L"", shape);
  DestroyMenu(menu);
  return shape;
}

// The three menus are one structure in three languages: the same popups,
// items, ids, separators and shortcuts at the same places.
TEST_F(Strings, MenusHaveOneStructureInEveryLanguage) {
  const std::vector<MenuShape> english = ShapeOf(IDM_MENU_EN);
  ASSERT_GE(english.size(), 20u);
  for (int resource : {IDM_MENU_FR, IDM_MENU_RU}) {
    SCOPED_TRACE(resource);
    const std::vector<MenuShape> other = ShapeOf(resource);
    ASSERT_EQ(other.size(), english.size());
    for (size_t i = 0; i < english.size(); ++i) {
      SCOPED_TRACE(english[i].path);
      EXPECT_EQ(other[i].path, english[i].path);
      EXPECT_EQ(other[i].id, english[i].id);
      EXPECT_EQ(other[i].separator, english[i].separator);
      EXPECT_EQ(other[i].popup, english[i].popup);
      EXPECT_EQ(other[i].shortcut, english[i].shortcut);
      if (!english[i].separator) {
        EXPECT_FALSE(other[i].text.empty());
      }
    }
  }
}

// Every shortcut a menu item shows is a key of the accelerator table that
// sends that item's command. (Not every key of the table is shown: some
// commands have a key of their own besides.)
TEST_F(Strings, MenuShortcutsAreTheAcceleratorTable) {
  const std::vector<ACCEL> table = AcceleratorTable();
  ASSERT_FALSE(table.empty());
  for (int resource : {IDM_MENU_EN, IDM_MENU_FR, IDM_MENU_RU}) {
    SCOPED_TRACE(resource);
    for (const MenuShape& item : ShapeOf(resource)) {
      if (item.id == 0) continue;
      SCOPED_TRACE(item.text);
      std::vector<std::wstring> keys;
      for (const ACCEL& a : table)
        if (a.cmd == item.id) keys.push_back(AcceleratorText(a));
      if (item.shortcut.empty()) continue;
      EXPECT_NE(std::find(keys.begin(), keys.end(), item.shortcut), keys.end())
          << "shown " << std::string(item.shortcut.begin(), item.shortcut.end());
    }
  }
}

// Each item and popup has exactly one mnemonic, so that Alt and a letter
// reach it. (Popups may share a letter: Alt then cycles between them.)
TEST_F(Strings, EveryMenuItemHasOneMnemonic) {
  for (int resource : {IDM_MENU_EN, IDM_MENU_FR, IDM_MENU_RU}) {
    SCOPED_TRACE(resource);
    for (const MenuShape& item : ShapeOf(resource)) {
      if (item.separator) continue;
      SCOPED_TRACE(item.path);
      const size_t amp = item.text.find(L'&');
      ASSERT_NE(amp, std::wstring::npos);
      EXPECT_LT(amp + 1, item.text.size());
      EXPECT_EQ(item.text.find(L'&', amp + 1), std::wstring::npos);
    }
  }
}

}  // namespace
