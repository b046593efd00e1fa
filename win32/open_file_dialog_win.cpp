/*
 * Resolves GetOpenFileNameW in comdlg32 once, at the first call, and forwards the dialog. Without
 * it the result is FALSE.
 */
#include "win32/open_file_dialog_win.h"

#include "win32/system_library_win.h"

BOOL App_GetOpenFileNameW(OPENFILENAMEW* dialog) {
  static const auto open = ProcAddress<decltype(&GetOpenFileNameW)>(
      SystemLibrary(L"comdlg32.dll"), "GetOpenFileNameW");
  if (!open) return FALSE;
  return open(dialog);
}
