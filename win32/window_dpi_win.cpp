/*
 * Finds a window's or the system's DPI through user32 functions looked up by name. The per-window
 * value falls back to the system value. That falls back to the screen's LOGPIXELSY, and then to
 * kBaseDpi.
 */
#include "win32/window_dpi_win.h"

#include "base/geometry.h"

namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();

FARPROC User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  // GetModuleHandleW only finds a user32 that is already in the process; it does not load it.
  return user32 ? GetProcAddress(user32, name) : nullptr;
}

}  // namespace

int SystemDpi() {
  static const DpiForSystem forSystem =
      reinterpret_cast<DpiForSystem>(reinterpret_cast<void*>(User32Function("GetDpiForSystem")));
  if (forSystem) {
    if (const UINT dpi = forSystem()) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  // A missing screen DC and a zero LOGPIXELSY both end at kBaseDpi.
  return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND window) {
  static const DpiForWindow forWindow =
      reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(User32Function("GetDpiForWindow")));
  if (window && forWindow) {
    if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}
