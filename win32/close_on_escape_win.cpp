#include "win32/close_on_escape_win.h"

#include "win32/comctl32_win.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x4B57;  // one subclass of ours per control

LRESULT CALLBACK EscapeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        PostMessageW(GetParent(window), WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == 0x1B) return 0;  // no beep for the Esc that closed the window
      break;
    case WM_NCDESTROY:
      App_RemoveWindowSubclass(window, EscapeProc, kSubclassId);
      break;
  }
  return App_DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

bool CloseParentOnEscape(HWND child) {
  return child && App_SetWindowSubclass(child, EscapeProc, kSubclassId, 0);
}
