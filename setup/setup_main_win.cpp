// The installer's entry point.
#include "setup/setup_win.h"

// The command line is passed on as UTF-16, and SetupMain's result is the exit code.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  return SetupMain(instance, std::u16string(reinterpret_cast<const char16_t*>(commandLine)));
}
