// The About box and the link look shared with the logo line.
#pragma once

#include <windows.h>

// Dialog procedure of template 501, opened modally by Help > About; its
// parameter is the language of its texts.
INT_PTR CALLBACK App_AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Gives a static control the hand cursor of a link: installs
// App_LinkCursorProc, keeping the control's own procedure for everything
// else. Any number of controls may be hooked, each keeps its own.
void App_HookLinkCursor(HWND control);
LRESULT CALLBACK App_LinkCursorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Web addresses open through the desktop (win32/desktop_win.h).
#include "win32/desktop_win.h"

// The maker's order page, a build setting.
extern const wchar_t kOrderPageUrl[];
