// The main window as start-up builds it: size, title, toolbar, status bar,
// menu, Language submenu, placement, painting and the trace of a start.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/startup_win.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/wintest_fixture_win.h"
#include "windows/main_frame_win.h"
#include "windows/test_screen_win.h"

namespace {

using namespace kwwintest;

// The tests start the trainer through the fixture's helpers (Start, Install, StartUp) and then
// read the windows, AppScreen and AppSettings directly.
class MainWindowTest : public TrainerTest {};

// The outer rectangle in screen coordinates, frame and caption included, so its width and height
// compare with the sizes given to CreateWindowExW and SetWindowPos.
RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// The main window as CreateWindowExW makes it, before the screen of the
// saved mode gives it that screen's size.
struct CreatedWindow {
  // Copied from the CREATESTRUCTW of the matched window; seen tells the test the hook saw it at
  // all.
  int x = 0, y = 0, width = 0, height = 0;
  bool seen = false;
};
// Reset before each start, so a value left over from an earlier case cannot pass.
CreatedWindow g_created;
HHOOK g_creationHook;
// A CBT hook gets HCBT_CREATEWND before the window exists, with the position and size asked for,
// so it sees the start-up size before the mode's screen resizes the window. The IS_INTRESOURCE
// check comes first because a class given as an atom is not a string lstrcmpW could read.
LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
    if (!IS_INTRESOURCE(cs->lpszClass) && lstrcmpW(cs->lpszClass, L"KWPWIN32") == 0)
      g_created = {cs->x, cs->y, cs->cx, cs->cy, true};
  }
  // Passing the call on lets creation and any other hook go ahead.
  return CallNextHookEx(g_creationHook, code, wParam, lParam);
}

TEST_F(MainWindowTest, StartUpSizeAndPlaceByMode) {
  // Mode 1, for example, is created 900 wide and 820 high, and its screen then makes it 860 x 450.
  // A screenHeight of 0 stands for the layout's testWindowHeight, which depends on the screen's
  // height. The pixel numbers assume a system DPI of 96, where scaling leaves them unchanged.
  const struct {
    int mode, width;      // at creation
    int screenWidth;      // once the mode's screen is built
    int screenHeight;     // 0: the compact test screen's height for this screen
  } cases[] = {{1, 900, 860, 450}, {2, 600, 860, 450}, {3, 600, 560, 0}, {4, 560, 560, 0},
               {5, 600, 860, 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    InstallOptions o;
    o.mode = c.mode;
    g_created = CreatedWindow{};
    // A thread hook, installed only around Start, records the windows this thread creates while
    // the trainer starts.
    g_creationHook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    Start(o);
    // Unhooking before the assertions keeps a failed ASSERT from leaving the hook in place.
    UnhookWindowsHookEx(g_creationHook);
    ASSERT_TRUE(g_created.seen);
    EXPECT_EQ(g_created.width, c.width);
    EXPECT_EQ(g_created.height, 820);
    const Point at = App_StartPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                       c.width, 820);
    EXPECT_EQ(g_created.x, at.x);
    EXPECT_EQ(g_created.y, at.y);

    const RECT r = WindowRect(AppScreen.MainWindow);
    EXPECT_EQ(r.right - r.left, c.screenWidth);
    EXPECT_EQ(r.bottom - r.top, c.screenHeight ? c.screenHeight : AppScreen.AppLayout.testWindowHeight);
    EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright");
    wchar_t cls[64] = {};
    GetClassNameW(AppScreen.MainWindow, cls, 64);
    EXPECT_STREQ(cls, L"KWPWIN32");
    EXPECT_TRUE(IsWindowVisible(AppScreen.MainWindow));
    // Each case closes the trainer so the next start builds a new main window.
    CloseTrainer();
  }
}

// Language 3 gives the Russian texts in the title, the menu, a toolbar tooltip and the test
// screen's string table, all read from the same resources.
TEST_F(MainWindowTest, TitleAndMenuFollowTheSavedLanguage) {
  InstallOptions o;
  o.language = 3;
  Start(o);
  EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright (Русская версия)");
  EXPECT_EQ(MenuItemText(GetMenu(AppScreen.MainWindow), MENU_POS_COMMANDS), L"&Команды");
  EXPECT_EQ(ButtonText(IDB_START_STOP), L"Начать или остановить тест");
  // The test mode gets its texts from the same tables.
  ASSERT_NE(ShownTestScreen(), nullptr);
  EXPECT_EQ(ShownTestScreen()->Flow().Strings().Text(IDS_STOP_TEST), u"Оста&новить тест\tF6");
}

// Five buttons, in kButtons' order, with the images and states they start with and their tooltips
// in the default language.
TEST_F(MainWindowTest, ToolbarStartsWithFiveButtonsAndTheirImages) {
  Start();
  ASSERT_NE(AppScreen.Toolbar, nullptr);
  EXPECT_EQ(GetDlgItem(AppScreen.MainWindow, IDC_TOOLBAR), AppScreen.Toolbar);
  EXPECT_TRUE(IsWindowVisible(AppScreen.Toolbar));
  ASSERT_EQ(SendMessageW(AppScreen.Toolbar, TB_BUTTONCOUNT, 0, 0), 5);
  // Bitmap 300 gives eight images of 16 x 15.
  HIMAGELIST images =
      reinterpret_cast<HIMAGELIST>(SendMessageW(AppScreen.Toolbar, TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 8);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 15);
  const struct {
    int command, image, state;
    const wchar_t* tip;
  } buttons[] = {
      {IDB_OPEN, TBIMG_OPEN, TBSTATE_ENABLED, L"Open sample test file"},
      {IDB_START_STOP, TBIMG_START, TBSTATE_ENABLED, L"Start or stop test"},
      {IDB_ALERT, TBIMG_ALERT_ON, TBSTATE_ENABLED, L"Typing error sound alert"},
      {IDB_CLEAR, TBIMG_CLEAR, TBSTATE_INDETERMINATE, L"Clear test area"},
      {IDB_STATS, TBIMG_STATS_CLOSED, TBSTATE_INDETERMINATE, L"Detailed statistics"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    TBBUTTON b = {};
    ASSERT_TRUE(SendMessageW(AppScreen.Toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(b.idCommand, buttons[i].command);
    // With no separators, toolbar index i is kButtons' entry i.
    EXPECT_EQ(b.fsStyle & BTNS_SEP, 0);
    EXPECT_EQ(Frame().ButtonImage(buttons[i].command), buttons[i].image);
    EXPECT_EQ(ButtonState(buttons[i].command), buttons[i].state);
    EXPECT_EQ(ButtonText(buttons[i].command), buttons[i].tip);
  }
  // The texts are tooltips only: no text rows under the images.
  RECT button;
  SendMessageW(AppScreen.Toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
  // TB_SETMAXTEXTROWS 0 keeps the texts out of the buttons, so a button is only the 16 x 15 image
  // and padding, well under 32 pixels high.
  EXPECT_LT(button.bottom - button.top, 32);
}

TEST_F(MainWindowTest, StatusBarHasTwoParts) {
  Start();
  ASSERT_NE(AppScreen.StatusBar, nullptr);
  EXPECT_EQ(GetDlgItem(AppScreen.MainWindow, IDC_STATUSBAR), AppScreen.StatusBar);
  EXPECT_TRUE(IsWindowVisible(AppScreen.StatusBar));
  int rights[4] = {};
  // Room is given for four parts, but SB_GETPARTS returns how many the bar has, so 2 shows there
  // is no third part.
  ASSERT_EQ(SendMessageW(AppScreen.StatusBar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(rights)), 2);
  RECT client;
  GetClientRect(AppScreen.MainWindow, &client);
  // 500 is kStatusHintPartRight at 96 DPI.
  EXPECT_EQ(rights[0], 500);
  EXPECT_EQ(rights[1], client.right);
}

TEST_F(MainWindowTest, ViewItemsCheckedAndLanguageSubmenuWithoutAMissingFolder) {
  InstallOptions o;
  // With french off the install lacks that language, and the Language submenu must list only
  // English and Russian.
  o.french = false;
  o.language = 3;
  Start(o);
  EXPECT_TRUE(IsChecked(IDM_VIEW_TOOLBAR));
  EXPECT_TRUE(IsChecked(IDM_VIEW_STATUSBAR));

  HMENU view = GetSubMenu(GetMenu(AppScreen.MainWindow), MENU_POS_VIEW);
  // The Language item became a submenu, labelled in the current language.
  HMENU languages = GetSubMenu(view, 3);
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(MenuItemText(view, 3), L"Язык");
  ASSERT_EQ(GetMenuItemCount(languages), 2);
  EXPECT_EQ(GetMenuItemID(languages, 0), static_cast<UINT>(IDM_ENGLISH));
  EXPECT_EQ(MenuItemText(languages, 0), L"Английский\tCtrl+E");
  EXPECT_EQ(GetMenuItemID(languages, 1), static_cast<UINT>(IDM_RUSSIAN));
  EXPECT_EQ(MenuItemText(languages, 1), L"Русский\tCtrl+R");
  EXPECT_FALSE(IsChecked(IDM_ENGLISH));
  EXPECT_TRUE(IsChecked(IDM_RUSSIAN));
}

TEST_F(MainWindowTest, AnUnknownLanguageStartsInEnglish) {
  InstallOptions o;
  Install(o);
  // A hand-edited file with a language the trainer does not know.
  std::string doc = SettingsBytes();
  // 22 is the length of "<Language>1</Language>", the value the fixture's install writes; the
  // replacement gives a language number the trainer does not know.
  doc.replace(doc.find("<Language>1</Language>"), 22, "<Language>0</Language>");
  kwtest::WriteBytes(File(u"Settings.xml"), doc);
  // StartUp reads the edited file. The title, the File menu and the checked English item show the
  // trainer fell back to English.
  ASSERT_TRUE(StartUp(Frame(), GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  EXPECT_EQ(WindowText(AppScreen.MainWindow), L"Keywright");
  EXPECT_EQ(MenuItemText(GetMenu(AppScreen.MainWindow), MENU_POS_FILE), L"&File");
  EXPECT_TRUE(IsChecked(IDM_ENGLISH));
  EXPECT_EQ(CommandText(IDM_ENGLISH), L"English\tCtrl+E");
}

// A window 200 pixels wider than the work area is pinned to its left edge, while its top is still
// centred on the desktop: a 400-high window on a 1080-high desktop gets 540 - 200 = 340.
TEST_F(MainWindowTest, CenterWindowKeepsAWideWindowInsideTheWorkArea) {
  Start();
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const int wide = (work.right - work.left) + 200;
  SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0, wide, 400, SWP_NOMOVE | SWP_NOZORDER);
  App_CenterWindow(AppScreen.MainWindow, GetDesktopWindow(), 0);
  const RECT desktop = WindowRect(GetDesktopWindow());
  RECT r = WindowRect(AppScreen.MainWindow);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, (desktop.top + desktop.bottom) / 2 - 200);

  SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0, 560, 400, SWP_NOMOVE | SWP_NOZORDER);
  // With a shift of 162 the window moves that far left of centre: on a 1920-wide desktop, 960 -
  // 280 - 162 = 518.
  App_CenterWindow(AppScreen.MainWindow, GetDesktopWindow(), 162);
  r = WindowRect(AppScreen.MainWindow);
  EXPECT_EQ(r.left, (desktop.left + desktop.right) / 2 - 280 - 162);
}

TEST_F(MainWindowTest, Mode4WindowExpandsAndNarrows) {
  Start();
  HWND logo =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, AppScreen.Toolbar,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LOGO_LINK)),
                      GetModuleHandleW(nullptr), nullptr);
  AppLogo.LogoLink = logo;
  AppLogo.LeftIndent = -30;
  // Expanded, the window is 807 wide and keeps its height of 820; the logo lands at 570, which is
  // its expanded base of 600 plus the -30 indent, at top 4 and 150 x 20.
  TestScreen::ResizeToTestScreen(Frame(), true);
  RECT r = WindowRect(AppScreen.MainWindow);
  EXPECT_EQ(r.right - r.left, 807);
  EXPECT_EQ(r.bottom - r.top, 820);
  RECT l = WindowRect(logo);
  // The logo is placed in the toolbar's client area, so its screen rectangle is mapped back before
  // comparing.
  MapWindowPoints(nullptr, AppScreen.Toolbar, reinterpret_cast<POINT*>(&l), 2);
  EXPECT_EQ(l.left, 570);
  EXPECT_EQ(l.top, 4);
  EXPECT_EQ(l.right - l.left, 150);
  EXPECT_EQ(l.bottom - l.top, 20);

  // Compact, the window is 560 wide and as high as the layout chosen for the screen height; the
  // logo moves to 370, its base of 400 less 30.
  TestScreen::ResizeToTestScreen(Frame(), false);
  r = WindowRect(AppScreen.MainWindow);
  EXPECT_EQ(r.right - r.left, 560);
  EXPECT_EQ(r.bottom - r.top, TestScreen::CompactHeight(Frame()));
  EXPECT_EQ(TestScreen::CompactHeight(Frame()),
            LayoutFor(GetSystemMetrics(SM_CYSCREEN)).testWindowHeight);
  l = WindowRect(logo);
  MapWindowPoints(nullptr, AppScreen.Toolbar, reinterpret_cast<POINT*>(&l), 2);
  EXPECT_EQ(l.left, 370);
}

// Invalidating with erase and then calling UpdateWindow paints the window at once, so the pixel
// read afterwards shows the current state. GetPixel reads the screen, which is why the test brings
// the window to the front first.
COLORREF ClientPixel(int x, int y) {
  HWND main = Frame().MainWindow;
  InvalidateRect(main, nullptr, TRUE);
  UpdateWindow(main);
  HDC dc = GetDC(main);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(main, dc);
  return c;
}

TEST_F(MainWindowTest, ResultsPanelIsPaintedOnlyInMode4WithResults) {
  Start();
  TestScreen::ResizeToTestScreen(Frame(), true);
  SetForegroundWindow(AppScreen.MainWindow);
  const COLORREF background = AppSettings.BackgroundColor;
  const COLORREF panel = AppSettings.BS_BackgroundColor;
  EXPECT_EQ(ClientPixel(660, 210), background);
  // Only the flag changes between the two reads, so the panel colour comes from ResultsPanelShown.
  AppTest.TestState.ResultsPanelShown = true;
  EXPECT_EQ(ClientPixel(660, 210), panel);
  EXPECT_EQ(ClientPixel(556, 121), background);  // outside the rounded corner
  // The word-list screen leaves a gap between the typing area and the right
  // list where the panel would be.
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_LHRH_WORDS, 0);
  EXPECT_EQ(ClientPixel(687, 210), background);
}

TEST_F(MainWindowTest, ResultLabelsAreTransparentInMode4Only) {
  Start();
  HWND label = ResultLabel(1);
  ASSERT_NE(label, nullptr);
  HWND other = CreateWindowExW(0, L"STATIC", L"x", WS_CHILD | WS_VISIBLE, 25, 500, 50, 20,
                               AppScreen.MainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
  HDC dc = GetDC(AppScreen.MainWindow);
  const LRESULT nullBrush = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  // For a result label the main window returns NULL_BRUSH and sets transparent drawing on the DC
  // it was handed.
  EXPECT_EQ(SendMessageW(AppScreen.MainWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(label)),
            nullBrush);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // Setting OPAQUE first shows that the window leaves the DC alone for any other static.
  SetBkMode(dc, OPAQUE);
  EXPECT_EQ(SendMessageW(AppScreen.MainWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(other)),
            0);
  // Another screen: its statics, one where the label stood included, keep
  // the default colours.
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_LHRH_WORDS, 0);
  // A static placed where the label stood, after the screen switch, still gets 0, so the position
  // alone does not make a static a result label.
  HWND there = CreateWindowExW(0, L"STATIC", L"CPM: ", WS_CHILD | WS_VISIBLE, 575, 170, 200, 20,
                               AppScreen.MainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(SendMessageW(AppScreen.MainWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(there)),
            0);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  ReleaseDC(AppScreen.MainWindow, dc);
}

// The toolbar's hook takes any static child that sends WM_CTLCOLORSTATIC as the logo line: it
// records it in AppLogo.LogoLink, uses LogoTextColor and returns NULL_BRUSH.
TEST_F(MainWindowTest, ToolbarColoursItsStaticChildAsTheLogoLine) {
  Start();
  HWND logo = CreateWindowExW(0, L"STATIC", L"Orvane", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 400, 4,
                              150, 20, AppScreen.Toolbar,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LOGO_LINK)),
                              GetModuleHandleW(nullptr), nullptr);
  AppLogo.LogoTextColor = RGB(0x12, 0x34, 0x56);
  HDC dc = GetDC(logo);
  EXPECT_EQ(SendMessageW(AppScreen.Toolbar, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(logo)),
            reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(AppLogo.LogoLink, logo);
  EXPECT_EQ(GetTextColor(dc), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  ReleaseDC(logo, dc);
}

TEST_F(MainWindowTest, StatisticsWindowStaysDockedWhenTheMainWindowMoves) {
  Start();
  ASSERT_NE(ShownTestScreen(), nullptr);
  // A plain popup stands in for the statistics window; moving the main window is expected to dock
  // it at the main window's right edge, 77 below its top, 325 wide and reaching down to the
  // layout's statsBottom.
  AppScreen.StatsWindow = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                          nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowPos(AppScreen.MainWindow, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const RECT main = WindowRect(AppScreen.MainWindow);
  const RECT stats = WindowRect(StatsWindow());
  EXPECT_EQ(stats.left, main.right);
  EXPECT_EQ(stats.top, main.top + 77);
  EXPECT_EQ(stats.right - stats.left, 325);
  EXPECT_EQ(stats.bottom - stats.top, AppScreen.AppLayout.statsBottom - 77);
  // Destroyed and cleared so that closing the trainer later finds no window in StatsWindow.
  DestroyWindow(StatsWindow());
  AppScreen.StatsWindow = nullptr;
}

// Keeps the text after the first ": " of each line and drops a trailing CR left by CRLF endings;
// lines without ": " are skipped, so "abc: Foo Entered" yields "Foo Entered".
std::vector<std::string> TraceMessages(const std::string& bytes) {
  std::vector<std::string> messages;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t at = line.find(": ");
    if (at != std::string::npos) messages.push_back(line.substr(at + 2));
  }
  return messages;
}

// The main window of the run that App_WinMain makes itself.
HWND RunningMainWindow() { return FindWindowW(L"KWPWIN32", nullptr); }

// A thread timer fires inside App_WinMain's message loop. Killing it first makes it fire once, and
// the WM_CLOSE it posts ends the run.
void CALLBACK CloseOnFirstTick(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  PostMessageW(RunningMainWindow(), WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, TraceOfAWholeRunWithDebugOn) {
  InstallOptions o;
  o.debug = 1;
  o.mode = 0;  // no screen: the shell's own lines only
  Install(o);
  // Set before the call because App_WinMain does not return until its main window is closed.
  SetTimer(nullptr, 0, 10, CloseOnFirstTick);
  EXPECT_EQ(App_WinMain(GetModuleHandleW(nullptr), SW_SHOWNORMAL), 0);
  // Once App_WinMain returns, its main window has been destroyed.
  EXPECT_EQ(RunningMainWindow(), nullptr);
  const std::vector<std::string> lines = TraceMessages(kwtest::ReadBytes(File(u"KW_TraceFile.txt")));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines.front(), "App_XMLReadSettings Entered");
  // The index of the first line equal to m, or -1 when the trace lacks it.
  auto at = [&](const std::string& m) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == m) return static_cast<int>(i);
    return -1;
  };
  // Settings are read and traced before the _tWinMain entry line, and the run's last line is its
  // exit.
  const int settingsDone = at("App_XMLReadSettings Exited");
  const int entry = at("_tWinMain Entered");
  const int initIn = at("App_InitInstance Entered");
  const int initOut = at("App_InitInstance Exited");
  ASSERT_GE(settingsDone, 0);
  EXPECT_LT(settingsDone, entry);
  EXPECT_LT(entry, initIn);
  EXPECT_LT(initIn, initOut);
  EXPECT_EQ(lines.back(), "_tWinMain Exited");
}

// With debug off, a start and close write no trace file.
TEST_F(MainWindowTest, NoTraceFileWithDebugOff) {
  Start();
  CloseTrainer();
  EXPECT_FALSE(kwtest::Exists(File(u"KW_TraceFile.txt")));
}

}  // namespace
