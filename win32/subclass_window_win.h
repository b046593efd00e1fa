// Gives a window a replacement procedure and returns the one it had, which the
// replacement passes every message it does not handle to. Taking a WNDPROC
// rather than an integer lets the compiler check the replacement's calling
// convention (CALLBACK), which the 32-bit build depends on.
#pragma once

#include <windows.h>

inline WNDPROC App_SubclassWindow(HWND window, WNDPROC replacement) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement)));
}
