/*
 * Calls GetOpenFileNameW from comdlg32.dll, looked up once; returns FALSE when the function cannot
 * be found.
 */
#include "windows/utils/open_file_dialog_win.h"

#include "windows/utils/system_library_win.h"

BOOL App_GetOpenFileNameW(OPENFILENAMEW* dialog) {
  static const auto open = App_ProcAddress<decltype(&GetOpenFileNameW)>(
      App_SystemLibrary(L"comdlg32.dll"), "GetOpenFileNameW");
  if (!open) return FALSE;
  return open(dialog);
}
