/*
 * Works out where a window centred on a reference window lands inside the desktop work area, and
 * moves a window there. Only the position changes: size, z-order and activation stay as they are.
 */
#include "win32/center_window_win.h"

#include "base/geometry.h"

POINT CenteredOn(HWND reference, int width, int height, int shift) {
  RECT work;
  // When the work area cannot be read, the full screen size is used instead.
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
  // The window's current size is passed so that centring accounts for its own width and height.
  const POINT at = CenteredOn(reference, own.right - own.left, own.bottom - own.top, shift);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
