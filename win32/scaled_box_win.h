// Child windows placed by a box given in pixels at 96 DPI. The box is
// remembered, so that after a change of DPI each child is placed from its
// own box again, not from rounded pixels.
#pragma once

#include <windows.h>

#include "base/geometry.h"

// Moves child to box scaled to dpi, and remembers box.
void MoveToBox(HWND child, const Rect& box, int dpi, bool repaint);
// Remembers box for a child already created at its scaled place.
void RememberBox(HWND child, const Rect& box);
// Places every remembered child of parent at its box scaled to dpi.
void RescaleChildren(HWND parent, int dpi);
