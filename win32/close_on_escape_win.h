// Esc in a child control closes the window it sits in, as in a dialog: the
// progress window has no dialog manager, and a focused list view, button or
// tab control would otherwise swallow the key.
#pragma once

#include <windows.h>

// Subclasses child; Esc then sends WM_CLOSE to its parent.
bool CloseParentOnEscape(HWND child);
