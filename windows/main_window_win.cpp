// The main window: class registration, creation with its toolbar and status
// bar, window placement, and the toolbar's buttons and hook.
#include "windows/app_win.h"

#include <commctrl.h>

#include "online/logo.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/commands_win.h"
#include "windows/strings_win.h"
#include "base/trace.h"
#include "windows/training_win.h"
#include "windows/utils/init_common_controls_win.h"

HINSTANCE AppInstance;
HWND MainWindow;
HWND Toolbar;
HWND StatusBar;
HFONT AppFont;
int16_t ScreenWidth;
int16_t ScreenHeight;
int Mode4WindowHeight = 820;
LayoutSet AppLayout = App_LayoutFor(0);
wchar_t AppTitle[200];
wchar_t AppClassName[200];
HACCEL AppAccelerators;

HWND StatsWindow;
HWND Mode4ResultLabels[kResultLabelCount];

namespace {

WNDPROC g_toolbarPreviousProc;

constexpr int kStatusHintPartRight = 500;

struct ButtonSetup {
  int command;
  int image;
  BYTE state;
  int tooltip;
};

const ButtonSetup kButtons[] = {
    {IDB_OPEN, TBIMG_OPEN, TBSTATE_ENABLED, IDS_TIP_OPEN},
    {IDB_START_STOP, TBIMG_START, TBSTATE_ENABLED, IDS_TIP_START_STOP},
    {IDB_ALERT, TBIMG_ALERT_ON, TBSTATE_ENABLED, IDS_TIP_ALERT},
    {IDB_CLEAR, TBIMG_CLEAR, TBSTATE_INDETERMINATE, IDS_TIP_CLEAR},
    {IDB_STATS, TBIMG_STATS_CLOSED, TBSTATE_INDETERMINATE, IDS_TIP_STATS},
};

// The five buttons, their images from bitmap 300, and their texts, which
// show only as tooltips.
void CreateToolbar() {
  Toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS,
                            0, 0, 0, 0, MainWindow,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TOOLBAR)),
                            AppInstance, nullptr);
  if (!Toolbar) return;
  g_toolbarPreviousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(App_ToolbarProc)));
  SendMessageW(Toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // The strip's images are 16 x 15; not every toolbar defaults to that.
  SendMessageW(Toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(TBIMG_WIDTH, TBIMG_HEIGHT));
  TBADDBITMAP strip = {AppInstance, IDB_TOOLBAR};
  SendMessageW(Toolbar, TB_ADDBITMAP, TBIMG_COUNT, reinterpret_cast<LPARAM>(&strip));

  TBBUTTON buttons[sizeof kButtons / sizeof kButtons[0]] = {};
  for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
    // TB_ADDSTRINGW takes a list ended by an empty string.
    wchar_t text[202] = {};
    if (const wchar_t* tip = App_LoadString(kButtons[i].tooltip, AppSettings.Language))
      lstrcpynW(text, tip, 200);
    buttons[i].iBitmap = kButtons[i].image;
    buttons[i].idCommand = kButtons[i].command;
    buttons[i].fsState = kButtons[i].state;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = SendMessageW(Toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageW(Toolbar, TB_ADDBUTTONSW, sizeof buttons / sizeof buttons[0],
               reinterpret_cast<LPARAM>(buttons));
  SendMessageW(Toolbar, TB_SETMAXTEXTROWS, 0, 0);
  SendMessageW(Toolbar, TB_AUTOSIZE, 0, 0);
}

void CreateStatusBar() {
  StatusBar = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | SBARS_SIZEGRIP, 0, 0, 0, 0,
                              MainWindow,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUSBAR)),
                              AppInstance, nullptr);
  if (!StatusBar) return;
  ShowWindow(StatusBar, SW_SHOW);
  RECT client;
  GetClientRect(MainWindow, &client);
  int rights[2] = {kStatusHintPartRight, client.right};
  SendMessageW(StatusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
}

}  // namespace

ATOM App_RegisterClass(HINSTANCE instance) {
  WNDCLASSW wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = App_WndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KEYWRIGHT));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(AppSettings.BackgroundColor);
  wc.lpszClassName = AppClassName;
  return RegisterClassW(&wc);
}

BOOL App_InitInstance(HINSTANCE instance, int showCommand) {
  App_TraceEnter("App_InitInstance");
  AppInstance = instance;
  ScreenWidth = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
  ScreenHeight = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN));
  AppLayout = App_LayoutFor(ScreenHeight);
  Mode4WindowHeight = AppLayout.mode4WindowHeight;

  const int width = App_StartWidth(AppSettings.Mode);
  const Point at = App_StartPosition(ScreenWidth, ScreenHeight, width, kStartHeight);
  MainWindow = CreateWindowExW(0, AppClassName, AppTitle, WS_OVERLAPPEDWINDOW, at.x, at.y, width,
                               kStartHeight, nullptr, nullptr, instance, nullptr);
  if (!MainWindow) return FALSE;
  ShowWindow(MainWindow, showCommand);
  UpdateWindow(MainWindow);

  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  App_InitCommonControlsEx(&controls);
  AppFont = CreateFontW(16, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  CreateToolbar();
  CreateStatusBar();
  App_LoadLanguageMenu();

  App_PlugTrainingOutlets();  // the judge's menu and Clear outlets, before any screen
  switch (AppSettings.Mode) {
    case ModeHands:
    case ModeCrossing: OnMenuMode12(AppSettings.Mode); break;
    case ModeCustom: OnMenuMode3(); break;
    case ModeTests: OnMenuMode4(); break;
    default: break;  // no screen
  }

  App_BuildLanguageMenu();
  App_MarkLanguage(AppSettings.Language);
  if (AppSettings.ShowURLLogo) App_LogoStartUp();
  App_TraceExit("App_InitInstance");
  return TRUE;
}

void App_CenterWindow(HWND window, HWND reference, int shift) {
  RECT work;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT ref, own;
  GetWindowRect(reference, &ref);
  GetWindowRect(window, &own);
  const Point at = App_CenteredPosition({work.left, work.top, work.right, work.bottom},
                                        {ref.left, ref.top, ref.right, ref.bottom},
                                        own.right - own.left, own.bottom - own.top, shift);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void App_PlaceLogoLink(int base) {
  if (!LogoLink) return;
  MoveWindow(LogoLink, base + LeftIndent.load(), kLogoTop, kLogoWidth, kLogoHeight, FALSE);
}

void App_ResizeMode4Window(bool expanded) {
  RECT r;
  GetWindowRect(MainWindow, &r);
  if (expanded) {
    App_PlaceLogoLink(App_LogoBaseX(ModeTests, true));
    SetWindowPos(MainWindow, nullptr, 0, 0, kMode4ExpandedWidth, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  } else {
    App_PlaceLogoLink(App_LogoBaseX(ModeTests, false));
    SetWindowPos(MainWindow, nullptr, 0, 0, kMode4CompactWidth, Mode4WindowHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  App_CenterWindow(MainWindow, GetDesktopWindow(), 0);
}

// Colours the logo line, the toolbar's only static child: link colour on
// the toolbar's own background.
LRESULT CALLBACK App_ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC && lParam) {
    LogoLink = reinterpret_cast<HWND>(lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, LogoTextColor.load());
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  return CallWindowProcW(g_toolbarPreviousProc, window, message, wParam, lParam);
}

int App_GetButtonImage(int button) {
  TBBUTTONINFOW info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_IMAGE;
  if (SendMessageW(Toolbar, TB_GETBUTTONINFOW, button, reinterpret_cast<LPARAM>(&info)) < 0)
    return -1;
  return info.iImage;
}

void App_SetButtonImage(int button, int image) {
  SendMessageW(Toolbar, TB_CHANGEBITMAP, button, MAKELPARAM(image, 0));
}

void App_SetButtonEnabled(int button, bool enabled) {
  SendMessageW(Toolbar, TB_SETSTATE, button,
               MAKELPARAM(enabled ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE, 0));
}

void App_EnableMenuCommand(int command, bool enabled) {
  EnableMenuItem(GetMenu(MainWindow), command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void App_SetMenuCommandText(int command, const wchar_t* text) {
  HMENU menu = GetMenu(MainWindow);
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1)) return;
  // ModifyMenuW replaces the item's state too; keep greyed and checked.
  ModifyMenuW(menu, command, MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
              command, text);
}
