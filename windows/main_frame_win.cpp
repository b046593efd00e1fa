// The main window: class registration, creation with its toolbar and status
// bar, window placement, the switch from one screen to the next, and the
// toolbar's buttons and hook.
#include "windows/main_frame_win.h"

#include <commctrl.h>

#include "base/sys.h"
#include "base/trace.h"
#include "online/logo.h"
#include "settings/app_settings.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/center_window_win.h"
#include "win32/comctl32_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/scaled_box_win.h"
#include "win32/scaled_font_win.h"
#include "win32/subclass_window_win.h"
#include "win32/window_dpi_win.h"
#include "windows/logo_line_win.h"
#include "win32/window_object_win.h"
#include "windows/online_win.h"
#include "windows/progress_window_win.h"
#include "windows/screen_win.h"
#include "windows/screens_win.h"
#include "windows/strings_win.h"

namespace {

constexpr int kStatusHintPartRight = 500;

const FontShape kAppFont = {16, 0, false, L"Arial"};

// Light grey, the strips' background.
constexpr COLORREF kStripBackground = RGB(192, 192, 192);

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
void SizeToolbarButtons(MainFrame& frame, int dpi) {
  const int width = ScaleToDpi(frame.Button96.cx, dpi);
  const int height = ScaleToDpi(frame.Button96.cy, dpi);
  SendMessageW(frame.Toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
  SendMessageW(frame.Toolbar, TB_AUTOSIZE, 0, 0);
  // The logo line is placed in the bar's client area.
  RECT bar;
  GetClientRect(frame.Toolbar, &bar);
  const int missing = ScaleToDpi(kLogoTop + kLogoHeight + 1, dpi) - bar.bottom;
  if (missing > 0)
    SendMessageW(frame.Toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height + missing));
}

// The five buttons, their images from bitmap 300, and their texts, which
// show only as tooltips.
void CreateToolbar(MainFrame& frame) {
  frame.Toolbar = CreateWindowExW(
      0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
      frame.MainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TOOLBAR)),
      frame.AppInstance, nullptr);
  if (!frame.Toolbar) return;
  frame.ToolbarPrevProc = App_SubclassWindow(frame.Toolbar, App_ToolbarProc);
  SendMessageW(frame.Toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // The strip's images are 16 x 15 (larger at a higher DPI); not every
  // toolbar defaults to that.
  const ToolbarStrip images = ToolbarStripFor(frame.AppDpi);
  SendMessageW(frame.Toolbar, TB_SETBITMAPSIZE, 0,
               MAKELPARAM(images.imageWidth, images.imageHeight));
  TBADDBITMAP strip = {frame.AppInstance, static_cast<UINT_PTR>(images.resource)};
  SendMessageW(frame.Toolbar, TB_ADDBITMAP, TBIMG_COUNT, reinterpret_cast<LPARAM>(&strip));

  TBBUTTON buttons[sizeof kButtons / sizeof kButtons[0]] = {};
  for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
    // TB_ADDSTRINGW takes a list ended by an empty string.
    wchar_t text[202] = {};
    lstrcpynW(text, App_LoadString(kButtons[i].tooltip, frame.trainer.AppSettings.Language).c_str(),
              200);
    buttons[i].iBitmap = kButtons[i].image;
    buttons[i].idCommand = kButtons[i].command;
    buttons[i].fsState = kButtons[i].state;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString =
        SendMessageW(frame.Toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageW(frame.Toolbar, TB_ADDBUTTONSW, sizeof buttons / sizeof buttons[0],
               reinterpret_cast<LPARAM>(buttons));
  SendMessageW(frame.Toolbar, TB_SETMAXTEXTROWS, 0, 0);
  const DWORD size = static_cast<DWORD>(SendMessageW(frame.Toolbar, TB_GETBUTTONSIZE, 0, 0));
  // The 16 x 15 image and the toolbar's own padding, which is the same
  // number of pixels at every DPI.
  frame.Button96 = {LOWORD(size) - images.imageWidth + TBIMG_WIDTH,
                    HIWORD(size) - images.imageHeight + TBIMG_HEIGHT};
  if (frame.AppDpi != kBaseDpi) SizeToolbarButtons(frame, frame.AppDpi);
  SendMessageW(frame.Toolbar, TB_AUTOSIZE, 0, 0);
}

void CreateStatusBar(MainFrame& frame) {
  frame.StatusBar = CreateWindowExW(
      0, STATUSCLASSNAMEW, nullptr, WS_CHILD | SBARS_SIZEGRIP, 0, 0, 0, 0, frame.MainWindow,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUSBAR)), frame.AppInstance, nullptr);
  if (!frame.StatusBar) return;
  ShowWindow(frame.StatusBar, SW_SHOW);
  RECT client;
  GetClientRect(frame.MainWindow, &client);
  int rights[2] = {frame.Px(kStatusHintPartRight), client.right};
  SendMessageW(frame.StatusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
}

// The main window's width at start-up, at 96 DPI, for the first screen.
constexpr int kStartWidthWithoutScreen = 600;

// Each mode's item of the Modes menu: the one of the screen to show greyed,
// the others offered.
void SetModeItems(MainFrame& frame, int mode) {
  for (const ScreenRow& row : App_ScreenRows()) {
    const bool enabled = row.mode != mode && (!row.offered || row.offered(frame));
    frame.EnableMenuCommand(row.menuCommand, enabled);
  }
}

// Centred once the screen is built. The screens size the window centred
// already, so this moves it only when the system gave it another size: in
// Wine a move costs some milliseconds of the switch even when nothing moves.
void CenterMainWindow(MainFrame& frame) {
  RECT own;
  GetWindowRect(frame.MainWindow, &own);
  const POINT at =
      CenteredOn(GetDesktopWindow(), own.right - own.left, own.bottom - own.top, 0);
  if (at.x != own.left || at.y != own.top)
    SetWindowPos(frame.MainWindow, nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ReplaceToolbarImages(MainFrame& frame, int dpi) {
  const ToolbarStrip strip = ToolbarStripFor(dpi);
  HIMAGELIST images = App_ImageList_LoadImageW(
      frame.AppInstance, MAKEINTRESOURCEW(strip.resource), strip.imageWidth, 0,
      kStripBackground, IMAGE_BITMAP, LR_CREATEDIBSECTION);
  if (!images) return;
  SendMessageW(frame.Toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  if (frame.RescaledImages) App_ImageList_Destroy(frame.RescaledImages);
  frame.RescaledImages = images;
}

// The first part ends at a fixed place, the second where the client area
// ended when the bar was made.
void RescaleStatusParts(MainFrame& frame, int fromDpi, int toDpi) {
  int rights[2] = {};
  if (SendMessageW(frame.StatusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(rights)) != 2)
    return;
  rights[0] = ScaleToDpi(kStatusHintPartRight, toDpi);
  rights[1] = ScaleToDpi(ScaleFromDpi(rights[1], fromDpi), toDpi);
  SendMessageW(frame.StatusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
}

}  // namespace

void SystemOutlet::SoundTone() {
  if (replacement)
    replacement->SoundTone();
  else
    kwsys::Tone(kAlertFrequency, kAlertDuration);
}

void FrameCommands::Enable() {
  frame_.EnableMenuCommand(IDM_CLEAR_TEST_AREA, true);
  // The button starts indeterminate; a plain enabled state replaces that.
  frame_.SetButtonEnabled(IDB_CLEAR, true);
}

void FrameCommands::SetEnabled(bool enabled) { frame_.EnableMenuCommand(IDM_CUSTOM, enabled); }

std::u16string ResourceStrings::Text(int id, int language) { return StringFor(id, language); }

MainFrame::MainFrame(Trainer& trainer)
    : trainer(trainer), Progress(std::make_unique<ProgressOutlet>(*this)) {}

MainFrame::~MainFrame() {
  if (RescaledImages) App_ImageList_Destroy(RescaledImages);
}

RECT MainFrame::PxRect(int left, int top, int right, int bottom) const {
  const Rect r = ScaleRect({left, top, right, bottom}, AppDpi);
  return {r.left, r.top, r.right, r.bottom};
}

MainFrame* FrameOf(HWND mainWindow) { return win32::WindowObject<MainFrame>(mainWindow); }

ATOM App_RegisterClass(MainFrame& frame, HINSTANCE instance) {
  win32::WindowClass wc;
  wc.name = frame.AppClassName;
  wc.procedure = App_WndProc;
  wc.instance = instance;
  wc.icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KEYWRIGHT));
  wc.background = CreateSolidBrush(frame.trainer.AppSettings.BackgroundColor);
  return win32::RegisterWindowClass(wc);
}

BOOL App_InitInstance(MainFrame& frame, HINSTANCE instance, int showCommand) {
  TraceEnter("App_InitInstance");
  const AppSettingsRecord& settings = frame.trainer.AppSettings;
  frame.AppInstance = instance;
  frame.ScreenWidth = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
  frame.ScreenHeight = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN));
  // The screen is the primary display, at the system DPI.
  const int systemDpi = SystemDpi();
  frame.AppLayout = LayoutForScreen(frame.ScreenHeight, systemDpi);

  // The first screen, made before the window that it gives its width.
  std::unique_ptr<Screen> first = MakeScreen(frame, settings.Mode);
  const int startWidth = first ? first->StartWidth() : kStartWidthWithoutScreen;
  const int width = ScaleToDpi(startWidth, systemDpi);
  const int height = ScaleToDpi(kStartHeight, systemDpi);
  const Point at = App_StartPosition(frame.ScreenWidth, frame.ScreenHeight, width, height);
  frame.MainWindow =
      CreateWindowExW(0, frame.AppClassName, frame.AppTitle, WS_OVERLAPPEDWINDOW, at.x, at.y,
                      width, height, nullptr, nullptr, instance, &frame);
  if (!frame.MainWindow) return FALSE;
  // A window that opens on a display of another DPI takes that display's.
  frame.AppDpi = WindowDpi(frame.MainWindow);
  if (frame.AppDpi != systemDpi)
    SetWindowPos(frame.MainWindow, nullptr, 0, 0, frame.Px(startWidth),
                 frame.Px(kStartHeight), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(frame.MainWindow, showCommand);
  UpdateWindow(frame.MainWindow);

  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  App_InitCommonControlsEx(&controls);
  frame.AppFont = ScaledFont(kAppFont, frame.AppDpi);
  CreateToolbar(frame);
  CreateStatusBar(frame);
  App_LoadLanguageMenu(frame);

  frame.ShowScreen(std::move(first));  // none for a mode without a screen

  App_BuildLanguageMenu(frame);
  MarkLanguage(frame, settings.Language);
  if (settings.ShowURLLogo) App_LogoStartUp(frame);
  TraceExit("App_InitInstance");
  return TRUE;
}

bool MainFrame::ShowScreen(int mode) { return ShowScreen(MakeScreen(*this, mode)); }

bool MainFrame::ShowScreen(std::unique_ptr<Screen> next) {
  if (!next) return false;
  const char* trace = next->TraceName();
  if (trace) TraceEnter(trace);
  PlaceLogoLink(*this, next->LogoBase(false));
  next->BeforeTeardown();
  SetModeItems(*this, next->Mode());
  next->SetCommands();

  if (screen) {
    screen->Destroy();
    screen->Leave();
  }
  screen = std::move(next);
  AppSettingsRecord& settings = trainer.AppSettings;
  settings.Mode = static_cast<int16_t>(screen->Mode());
  screen->SizeWindow();
  screen->Build();
  App_LocalizeStrings(*this, settings.Language);
  screen->AfterRelabel();

  CenterMainWindow(*this);
  SetFocus(screen->TypingAreaWindow());
  if (trace) TraceExit(trace);
  return true;
}

void App_OnDpiChanged(MainFrame& frame, int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  const int old = frame.AppDpi;
  frame.AppDpi = dpi;
  RescaleFonts(dpi);
  frame.AppFont = ScaledFont(kAppFont, dpi);
  if (frame.Toolbar) {
    ReplaceToolbarImages(frame, dpi);
    SizeToolbarButtons(frame, dpi);
    RescaleChildren(frame.Toolbar, dpi);  // the logo line
  }
  RescaleChildren(frame.MainWindow, dpi);
  if (frame.screen) frame.screen->OnDpiChanged(old, dpi);
  if (frame.StatusBar) RescaleStatusParts(frame, old, dpi);
  SetWindowPos(frame.MainWindow, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (frame.Toolbar) SendMessageW(frame.Toolbar, TB_AUTOSIZE, 0, 0);
  InvalidateRect(frame.MainWindow, nullptr, TRUE);
}

// Colours the logo line, the toolbar's only static child.
LRESULT CALLBACK App_ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainFrame* frame = FrameOf(GetParent(window));
  if (!frame) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_CTLCOLORSTATIC && lParam)
    return frame->AppLogo.Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  return CallWindowProcW(frame->ToolbarPrevProc, window, message, wParam, lParam);
}

int MainFrame::ButtonImage(int button) const {
  TBBUTTONINFOW info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_IMAGE;
  if (SendMessageW(Toolbar, TB_GETBUTTONINFOW, button, reinterpret_cast<LPARAM>(&info)) < 0)
    return -1;
  return info.iImage;
}

void MainFrame::SetButtonImage(int button, int image) {
  SendMessageW(Toolbar, TB_CHANGEBITMAP, button, MAKELPARAM(image, 0));
}

void MainFrame::SetButtonEnabled(int button, bool enabled) {
  SendMessageW(Toolbar, TB_SETSTATE, button,
               MAKELPARAM(enabled ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE, 0));
}

void MainFrame::ShowButton(int button, bool shown) {
  // A button already as asked is left alone: hiding or showing one lays
  // the toolbar out and repaints it.
  const bool hidden = SendMessageW(Toolbar, TB_ISBUTTONHIDDEN, button, 0) != 0;
  if (hidden == shown) SendMessageW(Toolbar, TB_HIDEBUTTON, button, MAKELPARAM(shown ? FALSE : TRUE, 0));
}

void MainFrame::EnableMenuCommand(int command, bool enabled) {
  EnableMenuItem(GetMenu(MainWindow), command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void MainFrame::SetMenuCommandText(int command, const wchar_t* text) {
  HMENU menu = GetMenu(MainWindow);
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1)) return;
  // ModifyMenuW replaces the item's state too; keep greyed and checked.
  ModifyMenuW(menu, command,
              MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), command,
              text);
}
