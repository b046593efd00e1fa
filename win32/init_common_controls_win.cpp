/*
 * Looks InitCommonControlsEx up in comctl32 once, at the first call, and passes the classes on. A
 * missing library or function gives FALSE.
 */
#include "win32/init_common_controls_win.h"

#include "win32/system_library_win.h"

BOOL App_InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
  static const auto init = ProcAddress<decltype(&InitCommonControlsEx)>(
      SystemLibrary(L"comctl32.dll"), "InitCommonControlsEx");
  if (!init) return FALSE;
  return init(classes);
}
