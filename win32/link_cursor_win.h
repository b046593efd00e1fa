// The hand cursor of a link on a static control: the About box's maker, the
// logo line, the installer's link to the maker's site.
#pragma once

#include <windows.h>

// Gives a static control the hand cursor of a link: installs
// App_LinkCursorProc, keeping the control's own procedure for everything
// else. Any number of controls may be hooked, each keeps its own.
void HookLinkCursor(HWND control);
LRESULT CALLBACK App_LinkCursorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
