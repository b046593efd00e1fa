// The trainer's entry point.
#include "shell/app_win.h"

#include "resources/resource.h"
#include "settings/app_settings.h"
#include "shell/trace.h"

// Loading the title and class name must come before registration and creation, because both read
// these two globals.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  AppSettings.Debug = 0;
  App_TraceEnter("_tWinMain");
  LoadStringW(instance, IDS_TITLE, AppTitle, 200);
  LoadStringW(instance, IDS_CLASSNAME, AppClassName, 200);
  App_RegisterClass(instance);
  // If the window cannot be created, the program returns 0 without entering the message loop.
  if (!App_InitInstance(instance, showCommand)) return 0;

  MSG msg;
  // GetMessageW returns 0 on WM_QUIT and -1 on error, and either ends the loop; after WM_QUIT,
  // msg.wParam holds the code given to PostQuitMessage.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  App_TraceExit("_tWinMain");
  return static_cast<int>(msg.wParam);
}
