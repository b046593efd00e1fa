// The string tables, menus and keyboard texts as the trainer loads them
// from its own resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "windows/app_win.h"
#include "windows/strings_win.h"
#include "testing/wintest_fixture_win.h"
#include "drill/wordlists.h"

namespace {

using kwwintest::MenuItemText;

class Strings : public ::testing::Test {
 protected:
  void SetUp() override { AppInstance = GetModuleHandleW(nullptr); }
};

std::wstring Load(int id, int language) {
  const wchar_t* text = App_LoadString(id, language);
  return text ? std::wstring(text) : std::wstring(L"<null>");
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

TEST_F(Strings, MissingEntriesGiveNull) {
  // 1086 and 1099 lie in blocks that exist but hold no text for them; 9999
  // and 60000 lie in blocks that do not exist at all.
  for (int id : {1086, 1099, 1103, 9999, 60000, -1, 70000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(App_LoadString(id, 1), nullptr);
    EXPECT_EQ(App_StringFor(id, 2), u"");
  }
}

TEST_F(Strings, OneSharedBufferOverwrittenByEachCall) {
  const wchar_t* first = App_LoadString(IDS_TITLE, 1);
  const wchar_t* second = App_LoadString(IDS_LANGUAGE, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, L"Язык");
  EXPECT_EQ(App_StringFor(IDS_LANGUAGE, 2), u"Langue");
}

TEST_F(Strings, EveryIdIsInEveryTable) {
  std::vector<int> ids = {IDS_TITLE, IDS_CLASSNAME, IDS_HINTS_CAPTION, IDS_NO_CONNECTION,
                          IDS_INVALID_SAMPLE, IDS_STOP_TEST, IDS_DISABLE_ALERT, IDS_ENABLE_ALERT};
  for (int id = 1000; id <= 1085; ++id) ids.push_back(id);
  for (int language = 1; language <= 3; ++language) {
    for (int id : ids) {
      const wchar_t* text = App_LoadString(id, language);
      ASSERT_NE(text, nullptr) << "id " << id << " language " << language;
      EXPECT_LT(wcslen(text), 199u) << "id " << id << " language " << language;
    }
  }
}

TEST_F(Strings, LetterSetsMatchTheJudges) {
  for (int language = 1; language <= 3; ++language) {
    SCOPED_TRACE(language);
    EXPECT_EQ(App_StringFor(IDS_LEFT_HAND_LETTERS, language), App_LeftHandLetters(language));
    EXPECT_EQ(App_StringFor(IDS_RIGHT_HAND_LETTERS, language), App_RightHandLetters(language));
  }
}

// ---------------------------------------------------------------- menus ----

struct MenuItem {
  int id;  // 0 for a separator
  const wchar_t* text;
};
struct Popup {
  const wchar_t* text;
  std::vector<MenuItem> items;
};

const std::vector<Popup> kEnglishMenu = {
    {L"&File", {{IDM_OPEN, L"&Open...\tCtrl+O"}, {IDM_EXIT, L"E&xit"}}},
    {L"&View",
     {{IDM_VIEW_TOOLBAR, L"&Toolbar"}, {IDM_VIEW_STATUSBAR, L"&Status Bar"}, {0, L""},
      {IDM_LANGUAGE, L"&Language"}}},
    {L"&Modes",
     {{IDM_LHRH_WORDS, L"LH/RH &Words\tCtrl+1"},
      {IDM_LTOR_WORDS, L"&Left-to-Right/Right-to-Left\tCtrl+2"},
      {IDM_CUSTOM, L"&Custom\tCtrl+3"},
      {IDM_TESTS, L"&Tests\tCtrl+T"}}},
    {L"&Commands",
     {{IDM_START_TEST, L"&Start Test\tF6"},
      {IDM_SOUND_ALERT, L"Disable Sound &Alert"},
      {IDM_CLEAR_TEST_AREA, L"&Clear Test Area\tF7"},
      {IDM_DETAILED_STATS, L"&Detailed Statistics\tF8"},
      {0, L""},
      {IDM_HTML_REPORT, L"&HTML Report\tF9"}}},
    {L"&Help",
     {{IDM_KEYBOARD_LAYOUT, L"Show &Keybord Layout...\tCtrl+L"},
      {IDM_ONLINE_HELP, L"&Online Help...\tF1"},
      {IDM_WEB_SITE, L"&Web Site..."},
      {IDM_ABOUT, L"&About Keywright"}}},
};

const std::vector<Popup> kFrenchMenu = {
    {L"&Fichier", {{IDM_OPEN, L"&Ouvrir...\tCtrl+O"}, {IDM_EXIT, L"Q&uitter"}}},
    {L"&Affichage",
     {{IDM_VIEW_TOOLBAR, L"&Barre d'îcones"}, {IDM_VIEW_STATUSBAR, L"Barre &d'état"}, {0, L""},
      {IDM_LANGUAGE, L"&Langage"}}},
    {L"&Modes",
     {{IDM_LHRH_WORDS, L"&Gauche/droit mots\tCtrl+1"},
      {IDM_LTOR_WORDS, L"&De gauche à droit/De droit à gauche\tCtrl+2"},
      {IDM_CUSTOM, L"&Sur mesure\tCtrl+3"},
      {IDM_TESTS, L"&Tests\tCtrl+T"}}},
    {L"&Commandes",
     {{IDM_START_TEST, L"&Commencer le test\tF6"},
      {IDM_SOUND_ALERT, L"Neutraliser l'&alerte sonore"},
      {IDM_CLEAR_TEST_AREA, L"&Nettoyer la zone de test\tF7"},
      {IDM_DETAILED_STATS, L"&Statistique détaillée\tF8"},
      {0, L""},
      {IDM_HTML_REPORT, L"&Rapport de HTML\tF9"}}},
    {L"&Aide",
     {{IDM_KEYBOARD_LAYOUT, L"&Afficher le clavier...\tCtrl+L"},
      {IDM_ONLINE_HELP, L"Aide en &ligne...\tF1"},
      {IDM_WEB_SITE, L"Site &Web..."},
      {IDM_ABOUT, L"&À propos de logiciel Keywright"}}},
};

const std::vector<Popup> kRussianMenu = {
    {L"&Файл", {{IDM_OPEN, L"&Открыть...\tCtrl+O"}, {IDM_EXIT, L"В&ыход"}}},
    {L"&Вид",
     {{IDM_VIEW_TOOLBAR, L"&Панель инструментов"}, {IDM_VIEW_STATUSBAR, L"Панель &состояния"},
      {0, L""}, {IDM_LANGUAGE, L"&Язык"}}},
    {L"&Режимы",
     {{IDM_LHRH_WORDS, L"&Левые/Правые слова\tCtrl+1"},
      {IDM_LTOR_WORDS, L"&Слева-направо/Справа-налево\tCtrl+2"},
      {IDM_CUSTOM, L"Слова &пользователя\tCtrl+3"},
      {IDM_TESTS, L"&Тесты\tCtrl+T"}}},
    {L"&Команды",
     {{IDM_START_TEST, L"&Начать тест\tF6"},
      {IDM_SOUND_ALERT, L"&Выключить звуковой сигнал"},
      {IDM_CLEAR_TEST_AREA, L"&Очистить область теста\tF7"},
      {IDM_DETAILED_STATS, L"&Детальная статистика\tF8"},
      {0, L""},
      {IDM_HTML_REPORT, L"&HTML отчет\tF9"}}},
    {L"&Помощь",
     {{IDM_KEYBOARD_LAYOUT, L"&Показать раскладку клавиатуры...\tCtrl+L"},
      {IDM_ONLINE_HELP, L"Онлайновое &руководство...\tF1"},
      {IDM_WEB_SITE, L"&Веб сайт..."},
      {IDM_ABOUT, L"&О программе Keywright"}}},
};

TEST_F(Strings, MenusHaveOneStructureAndTheirLanguagesTexts) {
  const struct {
    int resource;
    const std::vector<Popup>* expected;
  } menus[] = {{IDM_MENU_EN, &kEnglishMenu}, {IDM_MENU_FR, &kFrenchMenu}, {IDM_MENU_RU, &kRussianMenu}};
  for (const auto& m : menus) {
    SCOPED_TRACE(m.resource);
    HMENU menu = LoadMenuW(AppInstance, MAKEINTRESOURCEW(m.resource));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(m.expected->size()));
    for (size_t p = 0; p < m.expected->size(); ++p) {
      const Popup& popup = (*m.expected)[p];
      EXPECT_EQ(MenuItemText(menu, static_cast<UINT>(p)), popup.text);
      HMENU sub = GetSubMenu(menu, static_cast<int>(p));
      ASSERT_NE(sub, nullptr) << p;
      ASSERT_EQ(GetMenuItemCount(sub), static_cast<int>(popup.items.size())) << p;
      for (size_t i = 0; i < popup.items.size(); ++i) {
        const MenuItem& item = popup.items[i];
        if (item.id == 0) {
          EXPECT_TRUE(GetMenuState(sub, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR);
          continue;
        }
        EXPECT_EQ(GetMenuItemID(sub, static_cast<int>(i)), static_cast<UINT>(item.id));
        EXPECT_EQ(MenuItemText(sub, static_cast<UINT>(i)), item.text);
      }
    }
    DestroyMenu(menu);
  }
}

}  // namespace
