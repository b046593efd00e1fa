/*
 * Forwards to ShellExecuteW, which is looked up in shell32 only when the first call needs it.
 */
#include "win32/shell_execute_win.h"

#include <shellapi.h>

#include "win32/system_library_win.h"

HINSTANCE App_ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file,
                            const wchar_t* parameters, const wchar_t* folder, int show) {
  // The look-up runs once, and its result is kept for the run, null included.
  static const auto execute =
      ProcAddress<decltype(&ShellExecuteW)>(SystemLibrary(L"shell32.dll"), "ShellExecuteW");
  // The missing shell is reported as a failure code cast to HINSTANCE, as ShellExecuteW reports
  // its own failures.
  if (!execute) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
  return execute(owner, verb, file, parameters, folder, show);
}
