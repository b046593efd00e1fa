// The uninstaller's entry point.
#include "setup/uninstall_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  // The cast relies on wchar_t and char16_t both being 16-bit on Windows.
  return UninstallMain(instance, std::u16string(reinterpret_cast<const char16_t*>(commandLine)));
}
