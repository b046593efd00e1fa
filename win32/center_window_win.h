// The placing of a window centred over another (the desktop, the main
// window), kept inside the desktop work area.
#pragma once

#include <windows.h>

// Centres window over reference inside the desktop work area, then moves it
// shift pixels to the left.
void App_CenterWindow(HWND window, HWND reference, int shift);
// Where a window of that size stands when App_CenterWindow centres it: for
// a window made in its place rather than moved there.
POINT CenteredOn(HWND reference, int width, int height, int shift);
