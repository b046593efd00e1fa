// The About box.
#pragma once

#include <windows.h>

// Dialog procedure of template 501, opened modally by Help > About; its
// parameter is the language of its texts.
INT_PTR CALLBACK App_AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Web addresses open through the desktop (win32/desktop_win.h).
#include "win32/desktop_win.h"

// The maker's order page, a build setting.
extern const wchar_t kOrderPageUrl[];
