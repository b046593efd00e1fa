// The trainer's entry point.
#include "app/startup_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  return App_WinMain(instance, showCommand);
}
