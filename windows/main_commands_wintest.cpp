// The main window's commands: shortcut keys through the message loop, the
// toolbar switches, Clear, View toggles, and saving at the end of the run.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup_win.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/wintest_fixture_win.h"
#include "win32/wide_string_win.h"
#include "windows/main_frame_win.h"
#include "windows/test_screen_win.h"

namespace {

using namespace kwwintest;

// Each test starts the trainer itself, through Start or StartUp, and several close and restart it
// within one test with CloseTrainer and StartUp.
class Commands : public TrainerTest {};

// Records the commands that reach the main window instead of running them.
std::vector<int> g_commands;
// Holds the main window's procedure that RecordCommands replaced; it must be put back at the end
// of the test, or the window keeps recording instead of running commands.
WNDPROC g_mainProc;
// Installed as the main window's procedure; every other message, and every WM_COMMAND carrying a
// control handle, goes on to the saved procedure, so the window keeps painting and working.
LRESULT CALLBACK RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Menus and shortcut keys send no control handle; the typing area's own
  // notifications do, and pass.
  if (message == WM_COMMAND && lParam == 0) {
    // Only the low word, the command id, is kept, so a key that yields two commands shows up as
    // two entries.
    g_commands.push_back(LOWORD(wParam));
    return 0;
  }
  return CallWindowProcW(g_mainProc, window, message, wParam, lParam);
}

// Keys are posted to the typing area's edit control, so they reach the main window only as
// commands produced while the message loop runs.
TEST_F(Commands, EveryShortcutReachesItsCommandFromTheTypingArea) {
  Start();
  HWND typing = TypingAreaEdit();
  SetFocus(typing);
  // The screens grey some items; a greyed item's key is dropped by design,
  // so every item is enabled here.
  for (int command = IDM_ABOUT; command <= IDM_WEB_SITE; ++command) Frame().EnableMenuCommand(command, true);
  // Subclassing comes after the items are enabled; SetWindowLongPtrW returns the previous
  // procedure, which RecordCommands forwards to.
  g_mainProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      AppScreen.MainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCommands)));

  // Bit 29 of a key message's lParam is the context code, set when Alt is down; the "| 1" in each
  // row is a repeat count of one in the low word.
  const LPARAM altDown = 0x20000000;
  enum Held { None, Ctrl, Alt };
  const struct {
    const char* keys;
    UINT message;
    WPARAM key;
    LPARAM lParam;
    Held held;
    // Rows with 0 check that the key reaches the window as no command at all: a plain letter, Ctrl
    // with F6, "?" without Alt, and F5.
    int command;  // 0: no command
  } cases[] = {
      {"Alt+?", WM_SYSCHAR, '?', altDown | 1, Alt, IDM_ABOUT},
      {"Alt+/", WM_SYSCHAR, '/', altDown | 1, Alt, IDM_ABOUT},
      {"Ctrl+O", WM_KEYDOWN, 'O', 1, Ctrl, IDM_OPEN},
      {"Ctrl+1", WM_KEYDOWN, '1', 1, Ctrl, IDM_LHRH_WORDS},
      {"Ctrl+2", WM_KEYDOWN, '2', 1, Ctrl, IDM_LTOR_WORDS},
      {"Ctrl+3", WM_KEYDOWN, '3', 1, Ctrl, IDM_CUSTOM},
      {"Ctrl+T", WM_KEYDOWN, 'T', 1, Ctrl, IDM_TESTS},
      {"Ctrl+E", WM_KEYDOWN, 'E', 1, Ctrl, IDM_ENGLISH},
      {"Ctrl+F", WM_KEYDOWN, 'F', 1, Ctrl, IDM_FRENCH},
      {"Ctrl+R", WM_KEYDOWN, 'R', 1, Ctrl, IDM_RUSSIAN},
      {"F6", WM_KEYDOWN, VK_F6, 1, None, IDM_START_TEST},
      {"F7", WM_KEYDOWN, VK_F7, 1, None, IDM_CLEAR_TEST_AREA},
      {"F8", WM_KEYDOWN, VK_F8, 1, None, IDM_DETAILED_STATS},
      {"F9", WM_KEYDOWN, VK_F9, 1, None, IDM_HTML_REPORT},
      {"Ctrl+L", WM_KEYDOWN, 'L', 1, Ctrl, IDM_KEYBOARD_LAYOUT},
      {"F1", WM_KEYDOWN, VK_F1, 1, None, IDM_ONLINE_HELP},
      {"O alone", WM_KEYDOWN, 'O', 1, None, 0},
      {"Ctrl+F6", WM_KEYDOWN, VK_F6, 1, Ctrl, 0},
      {"? without Alt", WM_CHAR, '?', 1, None, 0},
      {"F5", WM_KEYDOWN, VK_F5, 1, None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    g_commands.clear();
    {
      // Ctrl rows give both VK_CONTROL and VK_LCONTROL, Alt rows VK_MENU and VK_LMENU, and None
      // rows an empty list; the block closes before the checks.
      HeldKeys held(c.held == Ctrl ? std::vector<int>{VK_CONTROL, VK_LCONTROL}
                    : c.held == Alt ? std::vector<int>{VK_MENU, VK_LMENU}
                                    : std::vector<int>{});
      // Posted, not sent, so the key goes through the queue, where the loop run by Pump can turn
      // it into a command.
      PostMessageW(typing, c.message, c.key, c.lParam);
      Pump();
    }
    if (c.command) {
      // ASSERT_EQ guards the read of the first entry, which would be out of range on an empty
      // vector.
      ASSERT_EQ(g_commands.size(), 1u);
      EXPECT_EQ(g_commands[0], c.command);
    } else {
      EXPECT_TRUE(g_commands.empty());
    }
  }
  // Puts back the procedure saved when the test began.
  SetWindowLongPtrW(AppScreen.MainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mainProc));
}

TEST_F(Commands, F6TwiceStartsAndStopsATest) {
  Start();
  HWND typing = TypingAreaEdit();
  SetFocus(typing);
  // The first F6 starts a test: Start/Stop shows its stop image, Open turns indeterminate and the
  // menu item reads "Stop Test".
  PressKey(typing, VK_F6);
  EXPECT_EQ(Frame().ButtonImage(IDB_START_STOP), TBIMG_STOP);
  EXPECT_EQ(ButtonState(IDB_OPEN), TBSTATE_INDETERMINATE);
  EXPECT_EQ(CommandText(IDM_START_TEST), L"&Stop Test\tF6");
  EXPECT_TRUE(AppTest.TestState.TestRunning);

  PressKey(typing, VK_F6);
  EXPECT_EQ(Frame().ButtonImage(IDB_START_STOP), TBIMG_START);
  EXPECT_EQ(ButtonState(IDB_OPEN), TBSTATE_ENABLED);
  EXPECT_EQ(CommandText(IDM_START_TEST), L"&Start Test\tF6");
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  // After the stop, focus is back in the typing area.
  EXPECT_EQ(GetFocus(), typing);
}

TEST_F(Commands, StopEnablesStatisticsOnlyForTheWholeSampleText) {
  InstallOptions o;
  o.language = 2;
  Start(o);
  HWND typing = TypingAreaEdit();
  // Language 2 gives the French texts checked below; only an exact copy of this sentence, with its
  // capital L and final full stop, enables Stats.
  AppTest.ReferenceText = u"Le chat dort.";
  const struct {
    std::u16string typed;
    int stats;
  } cases[] = {{u"Le chat dort", TBSTATE_INDETERMINATE},
               {u"Le chat dort!", TBSTATE_INDETERMINATE},
               {u"le chat dort.", TBSTATE_INDETERMINATE},
               {u"Le chat dort.", TBSTATE_ENABLED}};
  for (const auto& c : cases) {
    SetWindowTextW(typing, WStr(c.typed));
    // Started through the toolbar id and stopped through the menu id, which OnCommand forwards as
    // IDB_START_STOP plus its distance from IDM_START_TEST, here zero.
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_START_STOP, 0);
    EXPECT_EQ(CommandText(IDM_START_TEST), L"&Cesser le test\tF6");
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_START_TEST, 0);
    EXPECT_EQ(CommandText(IDM_START_TEST), L"&Commencer le test\tF6");
    EXPECT_EQ(ButtonState(IDB_STATS), c.stats);
  }
}

TEST_F(Commands, SoundAlertSwitchesForTheRunOnly) {
  InstallOptions o;
  o.language = 2;
  Start(o);
  // The settings file's bytes before any press; a switched alert must leave them unchanged.
  const std::string before = SettingsBytes();
  EXPECT_EQ(AppSettings.AlertEnabled, 1);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_ALERT, 0);
  EXPECT_EQ(Frame().ButtonImage(IDB_ALERT), TBIMG_ALERT_OFF);
  EXPECT_EQ(AppSettings.AlertEnabled, 0);
  EXPECT_EQ(CommandText(IDM_SOUND_ALERT), L"Actualiser l'&alerte sonore");

  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_SOUND_ALERT, 0);
  EXPECT_EQ(Frame().ButtonImage(IDB_ALERT), TBIMG_ALERT_ON);
  EXPECT_EQ(AppSettings.AlertEnabled, 1);
  EXPECT_EQ(CommandText(IDM_SOUND_ALERT), L"Neutraliser l'&alerte sonore");

  // An image that is not one of the pair leaves everything as it is.
  Frame().SetButtonImage(IDB_ALERT, TBIMG_OPEN);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_ALERT, 0);
  EXPECT_EQ(Frame().ButtonImage(IDB_ALERT), TBIMG_OPEN);
  EXPECT_EQ(AppSettings.AlertEnabled, 1);

  Frame().SetButtonImage(IDB_ALERT, TBIMG_ALERT_ON);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_ALERT, 0);
  ASSERT_EQ(AppSettings.AlertEnabled, 0);
  // After CloseTrainer, the file's bytes still match those taken before the first press, although
  // the setting was 0 when the trainer closed.
  CloseTrainer();
  EXPECT_EQ(SettingsBytes(), before);

  // A fresh start reads the file, so the alert is on again.
  ASSERT_TRUE(StartUp(Frame(), GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  EXPECT_EQ(AppSettings.AlertEnabled, 1);
  EXPECT_EQ(Frame().ButtonImage(IDB_ALERT), TBIMG_ALERT_ON);
}

TEST_F(Commands, AlertButtonStartsOnWhateverTheSetting) {
  Install();
  std::string doc = SettingsBytes();
  // The element is 14 + 1 + 15 = 30 characters long; if find fails it returns npos, and replace
  // then throws std::out_of_range.
  doc.replace(doc.find("<AlertEnabled>1</AlertEnabled>"), 30, "<AlertEnabled>0</AlertEnabled>");
  kwtest::WriteBytes(File(u"Settings.xml"), doc);
  ASSERT_TRUE(StartUp(Frame(), GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  EXPECT_EQ(AppSettings.AlertEnabled, 0);
  // The button always starts from the ON image in the toolbar's button table, and the menu offers
  // to disable, even with the setting at 0.
  EXPECT_EQ(Frame().ButtonImage(IDB_ALERT), TBIMG_ALERT_ON);
  EXPECT_EQ(CommandText(IDM_SOUND_ALERT), L"Disable Sound &Alert");
}

TEST_F(Commands, ClearEmptiesTheTypingAreaAndGreysItself) {
  const struct {
    int mode;
    bool greysStatistics;
  } cases[] = {{ModeHands, false}, {ModeCrossing, false}, {ModeCustom, false}, {ModeTests, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    InstallOptions o;
    o.mode = c.mode;
    Start(o);
    HWND typing = TypingAreaEdit();
    SetWindowTextW(typing, L"asdf jkl");
    // Both buttons and both items are enabled first, so the greying done by Clear can be seen.
    for (int button : {IDB_CLEAR, IDB_STATS}) Frame().SetButtonEnabled(button, true);
    for (int item : {IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS}) Frame().EnableMenuCommand(item, true);
    SetFocus(typing);
    // F7 gives IDM_CLEAR_TEST_AREA, which is forwarded to the toolbar's Clear and from there to
    // the screen's OnClear.
    PressKey(typing, VK_F7);
    EXPECT_EQ(WindowText(typing), L"");
    EXPECT_EQ(ButtonState(IDB_CLEAR), TBSTATE_INDETERMINATE);
    EXPECT_TRUE(IsGrayed(IDM_CLEAR_TEST_AREA));
    EXPECT_EQ(ButtonState(IDB_STATS), c.greysStatistics ? TBSTATE_INDETERMINATE : TBSTATE_ENABLED);
    EXPECT_EQ(IsGrayed(IDM_DETAILED_STATS), c.greysStatistics);
    // Closed so that the next row's Start begins from a fresh install in another mode.
    CloseTrainer();
  }
}

TEST_F(Commands, DetailedStatisticsButtonOpensAndCloses) {
  Start();
  Frame().SetButtonEnabled(IDB_STATS, true);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_DETAILED_STATS, 0);
  EXPECT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_OPEN);
  EXPECT_TRUE(IsGrayed(IDM_DETAILED_STATS));

  // Whatever window is open then is the one the next press closes.
  HWND stats = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(ShownTestScreen(), nullptr);
  // Whatever window StatsWindow holds is the one the next press destroys; the pointer is then
  // cleared.
  AppScreen.StatsWindow = stats;
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_STATS, 0);
  EXPECT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_CLOSED);
  EXPECT_FALSE(IsWindow(stats));
  EXPECT_EQ(StatsWindow(), nullptr);
  EXPECT_FALSE(IsGrayed(IDM_DETAILED_STATS));
}

TEST_F(Commands, ViewTogglesFollowVisibilityNotTheCheckMark) {
  Start();
  const struct {
    int command;
    HWND* bar;
  } cases[] = {{IDM_VIEW_TOOLBAR, &AppScreen.Toolbar}, {IDM_VIEW_STATUSBAR, &AppScreen.StatusBar}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, c.command, 0);
    EXPECT_FALSE(IsWindowVisible(*c.bar));
    EXPECT_FALSE(IsChecked(c.command));
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, c.command, 0);
    EXPECT_TRUE(IsWindowVisible(*c.bar));
    EXPECT_TRUE(IsChecked(c.command));
    // A wrong mark: the bar is visible, so the command hides it.
    CheckMenuItem(GetMenu(AppScreen.MainWindow), c.command, MF_BYCOMMAND | MF_UNCHECKED);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, c.command, 0);
    EXPECT_FALSE(IsWindowVisible(*c.bar));
    EXPECT_FALSE(IsChecked(c.command));
  }
}

TEST_F(Commands, ExitAndTheCloseBoxSaveTheSameSettings) {
  const struct {
    const char* how;
    UINT message;
    WPARAM wParam;
  } ways[] = {{"File > Exit", WM_COMMAND, IDM_EXIT},
              {"close box", WM_SYSCOMMAND, SC_CLOSE},
              {"WM_CLOSE", WM_CLOSE, 0}};
  std::string installed;
  std::string first;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // The first round installs; each later round writes the installed bytes back and restarts, so
    // every way to close starts from the same file.
    if (installed.empty()) {
      Start();
      installed = SettingsBytes();
    } else {
      kwtest::WriteBytes(File(u"Settings.xml"), installed);
      ASSERT_TRUE(StartUp(Frame(), GetModuleHandleW(nullptr), SW_SHOWNORMAL));
    }
    // Switching to Russian changes the settings, so the save is visible as Language 3 in the file.
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_RUSSIAN, 0);
    // SC_CLOSE and WM_CLOSE pass through DefWindowProcW, which destroys the window; WM_DESTROY
    // then saves and posts the quit message.
    SendMessageW(AppScreen.MainWindow, way.message, way.wParam, 0);
    EXPECT_FALSE(IsWindow(AppScreen.MainWindow));
    MSG quit;
    // PostQuitMessage's WM_QUIT is removed here, so it stays out of the queue for the later
    // rounds.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CloseTrainer();
    const std::string saved = SettingsBytes();
    EXPECT_NE(saved.find("<Language>3</Language>"), std::string::npos);
    // The first round's saved bytes are the reference; each other way must write the same file.
    if (first.empty())
      first = saved;
    else
      EXPECT_EQ(saved, first);
  }
}

}  // namespace
