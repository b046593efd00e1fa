// The main window: class registration, creation with its toolbar and status
// bar, window placement, and the toolbar's buttons and hook.
#include "windows/app_win.h"
#include "windows/utils/subclass_window_win.h"

#include <commctrl.h>

#include "online/logo.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "windows/commands_win.h"
#include "windows/progress_window_win.h"
#include "windows/strings_win.h"
#include "base/trace.h"
#include "base/window_dpi_win.h"
#include "windows/training_win.h"
#include "windows/utils/list_view_win.h"
#include "windows/utils/scaled_box_win.h"
#include "windows/utils/scaled_font_win.h"
#include "windows/utils/comctl32_win.h"
#include "windows/utils/init_common_controls_win.h"

MainScreenState AppScreen;

namespace {

WNDPROC g_toolbarPreviousProc;

constexpr int kStatusHintPartRight = 500;

const FontShape kAppFont = {16, 0, false, L"Arial"};

// The strip drawn for the DPI after a change of DPI; the one TB_ADDBITMAP
// loaded at start-up stays the toolbar's own.
HIMAGELIST g_rescaledImages;
// Light grey, the strips' background.
constexpr COLORREF kStripBackground = RGB(192, 192, 192);
// The buttons' size at 96 DPI: the 16 x 15 image and the toolbar's own
// padding, which is the same number of pixels at every DPI.
SIZE g_button96;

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

// Buttons as large as at 96 DPI, scaled, and a bar at least as high as the
// logo line's scaled box with the pixel to spare that it has at 96 DPI: the
// toolbar's padding and its own margins do not grow with the DPI.
void SizeToolbarButtons(int dpi) {
  const int width = App_ScaleToDpi(g_button96.cx, dpi);
  const int height = App_ScaleToDpi(g_button96.cy, dpi);
  SendMessageW(AppScreen.Toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
  SendMessageW(AppScreen.Toolbar, TB_AUTOSIZE, 0, 0);
  // The logo line is placed in the bar's client area.
  RECT bar;
  GetClientRect(AppScreen.Toolbar, &bar);
  const int missing = App_ScaleToDpi(kLogoTop + kLogoHeight + 1, dpi) - bar.bottom;
  if (missing > 0)
    SendMessageW(AppScreen.Toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height + missing));
}

// The five buttons, their images from bitmap 300, and their texts, which
// show only as tooltips.
void CreateToolbar() {
  AppScreen.Toolbar = CreateWindowExW(
      0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
      AppScreen.MainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TOOLBAR)),
      AppScreen.AppInstance, nullptr);
  if (!AppScreen.Toolbar) return;
  g_toolbarPreviousProc = App_SubclassWindow(AppScreen.Toolbar, App_ToolbarProc);
  SendMessageW(AppScreen.Toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // The strip's images are 16 x 15 (larger at a higher DPI); not every
  // toolbar defaults to that.
  const ToolbarStrip images = App_ToolbarStripFor(AppScreen.AppDpi);
  SendMessageW(AppScreen.Toolbar, TB_SETBITMAPSIZE, 0,
               MAKELPARAM(images.imageWidth, images.imageHeight));
  TBADDBITMAP strip = {AppScreen.AppInstance, static_cast<UINT_PTR>(images.resource)};
  SendMessageW(AppScreen.Toolbar, TB_ADDBITMAP, TBIMG_COUNT, reinterpret_cast<LPARAM>(&strip));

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
    buttons[i].iString =
        SendMessageW(AppScreen.Toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageW(AppScreen.Toolbar, TB_ADDBUTTONSW, sizeof buttons / sizeof buttons[0],
               reinterpret_cast<LPARAM>(buttons));
  SendMessageW(AppScreen.Toolbar, TB_SETMAXTEXTROWS, 0, 0);
  const DWORD size = static_cast<DWORD>(SendMessageW(AppScreen.Toolbar, TB_GETBUTTONSIZE, 0, 0));
  g_button96 = {LOWORD(size) - images.imageWidth + TBIMG_WIDTH, HIWORD(size) - images.imageHeight + TBIMG_HEIGHT};
  if (AppScreen.AppDpi != kBaseDpi) SizeToolbarButtons(AppScreen.AppDpi);
  SendMessageW(AppScreen.Toolbar, TB_AUTOSIZE, 0, 0);
}

void CreateStatusBar() {
  AppScreen.StatusBar = CreateWindowExW(
      0, STATUSCLASSNAMEW, nullptr, WS_CHILD | SBARS_SIZEGRIP, 0, 0, 0, 0, AppScreen.MainWindow,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUSBAR)), AppScreen.AppInstance, nullptr);
  if (!AppScreen.StatusBar) return;
  ShowWindow(AppScreen.StatusBar, SW_SHOW);
  RECT client;
  GetClientRect(AppScreen.MainWindow, &client);
  int rights[2] = {App_Px(kStatusHintPartRight), client.right};
  SendMessageW(AppScreen.StatusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
}

void ReplaceToolbarImages(int dpi) {
  const ToolbarStrip strip = App_ToolbarStripFor(dpi);
  HIMAGELIST images = App_ImageList_LoadImageW(
      AppScreen.AppInstance, MAKEINTRESOURCEW(strip.resource), strip.imageWidth, 0,
      kStripBackground, IMAGE_BITMAP, LR_CREATEDIBSECTION);
  if (!images) return;
  SendMessageW(AppScreen.Toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  if (g_rescaledImages) App_ImageList_Destroy(g_rescaledImages);
  g_rescaledImages = images;
}

// The first part ends at a fixed place, the second where the client area
// ended when the bar was made.
void RescaleStatusParts(int fromDpi, int toDpi) {
  int rights[2] = {};
  if (SendMessageW(AppScreen.StatusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(rights)) != 2)
    return;
  rights[0] = App_ScaleToDpi(kStatusHintPartRight, toDpi);
  rights[1] = App_ScaleToDpi(App_ScaleFromDpi(rights[1], fromDpi), toDpi);
  SendMessageW(AppScreen.StatusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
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
  wc.lpszClassName = AppScreen.AppClassName;
  return RegisterClassW(&wc);
}

BOOL App_InitInstance(HINSTANCE instance, int showCommand) {
  App_TraceEnter("App_InitInstance");
  AppScreen.AppInstance = instance;
  AppScreen.ScreenWidth = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
  AppScreen.ScreenHeight = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN));
  // The screen is the primary display, at the system DPI.
  const int systemDpi = App_SystemDpi();
  AppScreen.AppLayout = App_LayoutForScreen(AppScreen.ScreenHeight, systemDpi);
  AppScreen.Mode4WindowHeight = AppScreen.AppLayout.mode4WindowHeight;

  const int width = App_ScaleToDpi(App_StartWidth(AppSettings.Mode), systemDpi);
  const int height = App_ScaleToDpi(kStartHeight, systemDpi);
  const Point at = App_StartPosition(AppScreen.ScreenWidth, AppScreen.ScreenHeight, width, height);
  AppScreen.MainWindow =
      CreateWindowExW(0, AppScreen.AppClassName, AppScreen.AppTitle, WS_OVERLAPPEDWINDOW, at.x,
                      at.y, width, height, nullptr, nullptr, instance, nullptr);
  if (!AppScreen.MainWindow) return FALSE;
  // A window that opens on a display of another DPI takes that display's.
  AppScreen.AppDpi = App_WindowDpi(AppScreen.MainWindow);
  if (AppScreen.AppDpi != systemDpi)
    SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0, App_Px(App_StartWidth(AppSettings.Mode)),
                 App_Px(kStartHeight), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(AppScreen.MainWindow, showCommand);
  UpdateWindow(AppScreen.MainWindow);

  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  App_InitCommonControlsEx(&controls);
  AppScreen.AppFont = App_ScaledFont(kAppFont, AppScreen.AppDpi);
  CreateToolbar();
  CreateStatusBar();
  App_LoadLanguageMenu();

  App_PlugTrainingOutlets();  // the judge's menu and Clear outlets, before any screen
  App_PlugProgressOutlets();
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

POINT App_CenteredOn(HWND reference, int width, int height, int shift) {
  RECT work;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT ref;
  GetWindowRect(reference, &ref);
  const Point at = App_CenteredPosition({work.left, work.top, work.right, work.bottom},
                                        {ref.left, ref.top, ref.right, ref.bottom}, width, height,
                                        shift);
  return {at.x, at.y};
}

void App_CenterWindow(HWND window, HWND reference, int shift) {
  RECT own;
  GetWindowRect(window, &own);
  const POINT at = App_CenteredOn(reference, own.right - own.left, own.bottom - own.top, shift);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void App_PlaceLogoLink(int base) {
  if (!AppLogo.LogoLink) return;
  const int x = base + AppLogo.LeftIndent.load();
  App_MoveToBox(AppLogo.LogoLink, {x, kLogoTop, x + kLogoWidth, kLogoTop + kLogoHeight},
                AppScreen.AppDpi, false);
}

void App_ResizeMode4Window(bool expanded) {
  RECT r;
  GetWindowRect(AppScreen.MainWindow, &r);
  if (expanded) {
    App_PlaceLogoLink(App_LogoBaseX(ModeTests, true));
    SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0,
                 App_Px(App_ResultsLayoutFor(AppSettings.Language).windowWidth), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  } else {
    App_PlaceLogoLink(App_LogoBaseX(ModeTests, false));
    SetWindowPos(AppScreen.MainWindow, nullptr, 0, 0, App_Px(kMode4CompactWidth),
                 App_Px(AppScreen.Mode4WindowHeight), SWP_NOMOVE | SWP_NOZORDER);
  }
  App_CenterWindow(AppScreen.MainWindow, GetDesktopWindow(), 0);
}

void App_OnDpiChanged(int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  const int old = AppScreen.AppDpi;
  AppScreen.AppDpi = dpi;
  App_RescaleFonts(dpi);
  AppScreen.AppFont = App_ScaledFont(kAppFont, dpi);
  if (AppScreen.Toolbar) {
    ReplaceToolbarImages(dpi);
    SizeToolbarButtons(dpi);
    App_RescaleChildren(AppScreen.Toolbar, dpi);  // the logo line
  }
  App_RescaleChildren(AppScreen.MainWindow, dpi);
  App_RescaleListColumns(GetDlgItem(AppScreen.MainWindow, IDC_CUSTOM_LIST), old, dpi);
  if (AppScreen.StatusBar) RescaleStatusParts(old, dpi);
  SetWindowPos(AppScreen.MainWindow, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (AppScreen.Toolbar) SendMessageW(AppScreen.Toolbar, TB_AUTOSIZE, 0, 0);
  InvalidateRect(AppScreen.MainWindow, nullptr, TRUE);
}

// Colours the logo line, the toolbar's only static child: link colour on
// the toolbar's own background.
LRESULT CALLBACK App_ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC && lParam) {
    AppLogo.LogoLink = reinterpret_cast<HWND>(lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, AppLogo.LogoTextColor.load());
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  return CallWindowProcW(g_toolbarPreviousProc, window, message, wParam, lParam);
}

int App_GetButtonImage(int button) {
  TBBUTTONINFOW info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_IMAGE;
  if (SendMessageW(AppScreen.Toolbar, TB_GETBUTTONINFOW, button, reinterpret_cast<LPARAM>(&info)) <
      0)
    return -1;
  return info.iImage;
}

void App_SetButtonImage(int button, int image) {
  SendMessageW(AppScreen.Toolbar, TB_CHANGEBITMAP, button, MAKELPARAM(image, 0));
}

void App_SetButtonEnabled(int button, bool enabled) {
  SendMessageW(AppScreen.Toolbar, TB_SETSTATE, button,
               MAKELPARAM(enabled ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE, 0));
}

void App_EnableMenuCommand(int command, bool enabled) {
  EnableMenuItem(GetMenu(AppScreen.MainWindow), command,
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void App_SetMenuCommandText(int command, const wchar_t* text) {
  HMENU menu = GetMenu(AppScreen.MainWindow);
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1)) return;
  // ModifyMenuW replaces the item's state too; keep greyed and checked.
  ModifyMenuW(menu, command, MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
              command, text);
}
