// ShellExecuteW with shell32 loaded at the first call: only the links, the
// report and the About box open anything, so start-up does not load the
// shell. Returns what ShellExecuteW returns; SE_ERR_DLLNOTFOUND when the
// shell is missing.
#pragma once

#include <windows.h>

HINSTANCE App_ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file,
                            const wchar_t* parameters, const wchar_t* folder, int show);
