// The drill screens of modes 1 to 3, and what every screen builder shares:
// tearing down the screen shown before and creating child controls.
#pragma once

#include <windows.h>

// Destroys the controls of the screen shown so far: the drill screens'
// typing area, side lists and list view, the test screen's typing area,
// sample box and result labels, and an open statistics window (whose
// toolbar switch goes back to "closed"). Only the old screen's controls
// exist, so nothing else is touched.
void App_DestroyScreenControls();

// A child control of the main window with the given font (none: the
// control's own); the box is given at 96 DPI and placed at the window's.
HWND App_CreateScreenChild(const wchar_t* className, DWORD style, int x, int y, int width,
                           int height, int id, HFONT font);

// Shows (test mode) or hides (drill modes) the toolbar buttons 401, 402
// and 405.
void App_ShowTestButtons(bool shown);
