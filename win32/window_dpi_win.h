// The DPI a window is shown at, for the trainer's windows and the
// installer's dialog. GetDpiForWindow and GetDpiForSystem are looked up at
// run time: Windows before 10 (1607) and older Wine lack them.
#pragma once

#include <windows.h>

// The DPI of the display that shows window; the system DPI when the system
// cannot tell per window (or window is null).
int WindowDpi(HWND window);
// The DPI of the primary display: GetDpiForSystem, else LOGPIXELSY of the
// screen.
int SystemDpi();
