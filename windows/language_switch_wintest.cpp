// Switching the language while the trainer runs.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup_win.h"
#include "drill/wordlists.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/wintest_fixture_win.h"
#include "win32/wide_string_win.h"
#include "windows/language_switch_win.h"
#include "windows/main_frame_win.h"

namespace {

using namespace kwwintest;

class LanguageSwitch : public TrainerTest {};

// Ctrl+<letter> pressed while the typing area has the focus.
void PressControl(HWND target, WPARAM key) {
  // The keyboard state is saved and put back after the pump, so the held Ctrl does not leak into
  // later messages or tests.
  BYTE saved[256], state[256];
  GetKeyboardState(saved);
  GetKeyboardState(state);
  state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
  SetKeyboardState(state);
  // With Ctrl marked down in the keyboard state, the posted WM_KEYDOWN reads as Ctrl plus the
  // letter.
  PostMessageW(target, WM_KEYDOWN, key, 1);
  Pump();
  SetKeyboardState(saved);
}

TEST_F(LanguageSwitch, ToFrenchInTheTestMode) {
  Start();
  HWND typing = TypingAreaEdit();
  SetFocus(typing);
  SetWindowTextW(typing, L"the quick");
  Frame().SetButtonEnabled(IDB_CLEAR, true);
  // Toggling the alert changes the Sound Alert item's text first, so the next check shows that the
  // French menu does not copy the old menu's state.
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_ALERT, 0);  // the alert item's text changes
  ASSERT_EQ(CommandText(IDM_SOUND_ALERT), L"Enable Sound &Alert");

  // Ctrl+F sent through the typing area must reach the French switch.
  PressControl(typing, 'F');

  EXPECT_EQ(AppSettings.Language, LangFrench);
  EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright (Version Française)");
  EXPECT_EQ(MenuItemText(GetMenu(AppScreen.MainWindow), MENU_POS_COMMANDS), L"&Commandes");
  EXPECT_EQ(CommandText(IDM_START_TEST), L"&Commencer le test\tF6");
  // The new menu carries its resource texts, whatever the switch's state.
  EXPECT_EQ(CommandText(IDM_SOUND_ALERT), L"Neutraliser l'&alerte sonore");
  // The tooltips in button order, IDB_OPEN + 0 to IDB_OPEN + 4.
  const wchar_t* tips[] = {L"Ouvrir un fichier de test", L"Commencer ou cesser le test",
                           L"Alerte sonore des fautes de frappe", L"Nettoyer la zone de test",
                           L"Statistique détaillée"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ButtonText(IDB_OPEN + i), tips[i]) << i;

  HMENU view = GetSubMenu(GetMenu(AppScreen.MainWindow), MENU_POS_VIEW);
  // The Language submenu sits at position 3 of View.
  EXPECT_EQ(MenuItemText(view, 3), L"Langue");
  EXPECT_EQ(CommandText(IDM_ENGLISH), L"Anglais\tCtrl+E");
  EXPECT_EQ(CommandText(IDM_FRENCH), L"Français\tCtrl+F");
  EXPECT_EQ(CommandText(IDM_RUSSIAN), L"Russe\tCtrl+R");
  EXPECT_FALSE(IsChecked(IDM_ENGLISH));
  EXPECT_TRUE(IsChecked(IDM_FRENCH));
  EXPECT_FALSE(IsChecked(IDM_RUSSIAN));

  // The switch ends by clearing the typing area.
  EXPECT_EQ(WindowText(typing), L"");
  // The switch's final clear leaves the Clear button indeterminate and its menu item greyed.
  EXPECT_EQ(ButtonState(IDB_CLEAR), TBSTATE_INDETERMINATE);
  EXPECT_TRUE(IsGrayed(IDM_CLEAR_TEST_AREA));
}

TEST_F(LanguageSwitch, ToEnglishNamesTheVersionOnlyInTheTestMode) {
  // Only the test mode names the English version in the title; the hands and custom modes keep the
  // plain title.
  const struct {
    int mode;
    const wchar_t* title;
  } cases[] = {{ModeTests, L"Keywright (English Version)"},
               {ModeHands, L"Keywright"},
               {ModeCustom, L"Keywright"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    InstallOptions o;
    o.mode = c.mode;
    o.language = 3;
    Start(o);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_ENGLISH, 0);
    EXPECT_EQ(WindowText(AppScreen.MainWindow), c.title);
    EXPECT_EQ(MenuItemText(GetMenu(AppScreen.MainWindow), MENU_POS_FILE), L"&File");
    // The current language chosen again runs the whole switch again.
    SetWindowTextW(AppScreen.MainWindow, L"-");
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_ENGLISH, 0);
    EXPECT_EQ(WindowText(AppScreen.MainWindow), c.title);
    // Each case closes the trainer, so the next Start begins from a fresh install.
    CloseTrainer();
  }
}

TEST_F(LanguageSwitch, ViewMarksShowTheBarsAsTheyAre) {
  Start();
  // The toolbar is hidden behind the menu's back, so the check mark can only come from
  // App_SyncViewMenu reading the bar's visibility.
  ShowWindow(AppScreen.Toolbar, SW_HIDE);  // hidden without the menu knowing
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_RUSSIAN, 0);
  EXPECT_FALSE(IsChecked(IDM_VIEW_TOOLBAR));
  EXPECT_TRUE(IsChecked(IDM_VIEW_STATUSBAR));
  // The Russian text of the Toolbar item shows that the marks were set on the new menu.
  EXPECT_EQ(CommandText(IDM_VIEW_TOOLBAR), L"&Панель инструментов");
}

TEST_F(LanguageSwitch, AnUnknownLanguageOnlyClearsTheTypingArea) {
  Start();
  HWND typing = TypingAreaEdit();
  SetWindowTextW(typing, L"abc");
  // 5 is none of the three languages, so only the clear step runs.
  App_SwitchLanguage(AppScreen, 5);
  EXPECT_EQ(AppSettings.Language, LangEnglish);
  EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright");
  EXPECT_EQ(WindowText(typing), L"");
  // The tooltip keeps its English text, which shows that nothing else was relabelled.
  EXPECT_EQ(ButtonText(IDB_OPEN), L"Open sample test file");
}

// Reads one item of a list box on the main window into a 128-character buffer.
std::wstring ListItem(int list, int index) {
  wchar_t text[128] = {};
  SendDlgItemMessageW(Frame().MainWindow, list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(LanguageSwitch, ReloadsTheWordListsOfTheModeInTheNewLanguage) {
  InstallOptions o;
  o.mode = ModeCrossing;
  Install(o);
  // The shipped Russian word files are copied into the installation, so that the switch finds them
  // in the crossing mode.
  dir_->MakeDirs(u"RU/Training Words");
  for (const char16_t* name : {u"LTOR_Words_RU_UTF8.txt", u"RTOL_Words_RU_UTF8.txt"})
    kwtest::WriteBytes(File(std::u16string(u"RU\\Training Words\\") + name),
                       kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\RU\\Training Words\\" + name));
  ASSERT_TRUE(StartUp(Frame(), GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_RUSSIAN, 0);

  // App_SideListFiles gives the two side files and their encoding for the crossing mode in
  // Russian.
  const SideListFiles files = App_SideListFiles(ModeCrossing, LangRussian);
  const struct {
    int list;
    const char16_t* file;
  } sides[] = {{IDC_LEFT_LIST, files.left}, {IDC_RIGHT_LIST, files.right}};
  for (const auto& side : sides) {
    SCOPED_TRACE(side.list);
    std::vector<std::u16string> words;
    App_ReadWordLines(File(std::u16string(u"RU\\Training Words\\") + side.file), files.encoding,
                      [&](const std::u16string& w) { words.push_back(w); });
    ASSERT_FALSE(words.empty());
    // Each list holds as many items as its file has word lines, and it starts with the file's
    // first word.
    EXPECT_EQ(SendDlgItemMessageW(AppScreen.MainWindow, side.list, LB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(words.size()));
    EXPECT_EQ(ListItem(side.list, 0), WStr(words.front()));
  }
  // Modes 1 and 2 relabel the title and the status hint.
  EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright (Русская версия)");
  EXPECT_EQ(StatusHint(), L"Начните печатать произвольное слово из левого или правого списка");
}

TEST_F(LanguageSwitch, NoStatusHintWhenHintsAreOff) {
  InstallOptions o;
  o.mode = ModeHands;
  // With status hints off, the switch must write no hint.
  o.showHints = 0;
  Start(o);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_FRENCH, 0);
  EXPECT_EQ(StatusHint(), L"");
}

TEST_F(LanguageSwitch, RelabelsTheCustomWordsListInMode3) {
  InstallOptions o;
  o.mode = ModeCustom;
  Start(o);
  // The custom-words screen's own list view, with its English titles.
  HWND list = GetDlgItem(AppScreen.MainWindow, IDC_CUSTOM_LIST);
  // The custom list must exist before the switch, so the check below tests relabelling and not a
  // list that is missing.
  ASSERT_NE(list, nullptr);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_FRENCH, 0);
  // The expected French column titles, in column order 0 to 4.
  const wchar_t* titles[] = {L"Mot", L"Longueur", L"Temps moy./car.", L"Fautes de frappe",
                             L"Nombre de saisies"};
  for (int i = 0; i < 5; ++i) {
    wchar_t text[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(text, titles[i]) << i;
  }
  // The custom mode also relabels the title and the status hint in French.
  EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright (Version Française)");
  EXPECT_EQ(StatusHint(), L"La liste est remplie après avoir fait un test");
}

}  // namespace
