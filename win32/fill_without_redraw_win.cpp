/*
 * Turns off redrawing for each non-null control and runs fill. It then turns redrawing back on and
 * erases and invalidates each control once, frame and children included.
 */
#include "win32/fill_without_redraw_win.h"

void FillWithoutRedraw(std::initializer_list<HWND> controls,
                           const std::function<void()>& fill) {
  for (HWND control : controls)
    if (control) SendMessageW(control, WM_SETREDRAW, FALSE, 0);
  fill();
  for (HWND control : controls) {
    if (!control) continue;
    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(control, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}
