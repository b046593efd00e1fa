// The main window: class registration, creation and its window procedure.
#include "shell/app_win.h"

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "shell/trace.h"

// AppInstance is set only by App_InitInstance, and MainWindow stays null when creation fails.
HINSTANCE AppInstance;
HWND MainWindow;
// These defaults stand until the string table overwrites them; registration and creation both read
// AppClassName, so the two calls name the same class.
wchar_t AppTitle[200] = L"Keywright";
wchar_t AppClassName[200] = L"KWPWIN32";

ATOM App_RegisterClass(HINSTANCE instance) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = App_WndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KEYWRIGHT));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The brush takes AppSettings.BackgroundColor as it is at registration, so a later change to the
  // setting leaves the class background as it was.
  wc.hbrBackground = CreateSolidBrush(AppSettings.BackgroundColor);
  wc.lpszClassName = AppClassName;
  return RegisterClassExW(&wc);
}

BOOL App_InitInstance(HINSTANCE instance, int showCommand) {
  App_TraceEnter("App_InitInstance");
  AppInstance = instance;
  // The window is centred on the primary screen; for example, a 1920x1080 screen in ModeTests
  // gives x = (1920-560)/2 = 680 and y = (1080-820)/2 = 130.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int width = 600;
  if (AppSettings.Mode == ModeHands) width = 900;
  if (AppSettings.Mode == ModeTests) width = 560;
  const int height = 820;
  MainWindow = CreateWindowExW(0, AppClassName, AppTitle, WS_OVERLAPPEDWINDOW,
                               (screenWidth - width) / 2, (screenHeight - height) / 2, width,
                               height, nullptr, nullptr, instance, nullptr);
  if (!MainWindow) return FALSE;
  ShowWindow(MainWindow, showCommand);
  UpdateWindow(MainWindow);
  App_TraceExit("App_InitInstance");
  return TRUE;
}

LRESULT CALLBACK App_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_CONTEXTMENU:
    case WM_CHAR:
      // WM_CREATE returns 0 so that creation goes on, while context-menu and character messages
      // are swallowed instead of reaching DefWindowProcW.
      return 0;
    case WM_DESTROY:
      // Quit code 0 ends the loop in wWinMain, which returns it as the exit code.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
