/*
 * Subclasses static controls so that they show the hand cursor. Each control keeps its replaced
 * procedure in a window property of its own, so every hooked control forwards to its own
 * procedure.
 */
#include "win32/link_cursor_win.h"

#include "win32/subclass_window_win.h"

namespace {

const wchar_t kPreviousProcProperty[] = L"KW_LinkPreviousProc";

}  // namespace

void HookLinkCursor(HWND control) {
  if (!control) return;
  LONG_PTR previous =
      reinterpret_cast<LONG_PTR>(App_SubclassWindow(control, App_LinkCursorProc));
  SetPropW(control, kPreviousProcProperty, reinterpret_cast<HANDLE>(previous));
}

LRESULT CALLBACK App_LinkCursorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropW(control, kPreviousProcProperty));
  // The procedure is read before the property goes at WM_NCDESTROY, so that last message still
  // reaches the control's own procedure.
  if (message == WM_NCDESTROY) RemovePropW(control, kPreviousProcProperty);
  const LRESULT result = CallWindowProcW(previous, control, message, wParam, lParam);
  // After the control's own handling, which would put its class cursor back.
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return result;
}
