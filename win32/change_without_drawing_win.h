// Changing a list control without the drawing it does at once.
#pragma once

#include <windows.h>

#include <functional>

// Runs change with the control hidden from drawing, the way DefWindowProc
// turns redrawing off, but without telling the control: a list box or list
// view that believes it redraws keeps the range and position of its scroll
// bar up to date, yet draws nothing there and then. Left alone, both scroll
// their rows and draw their scroll bar at once on every change (a list view
// twice), and in Wine each draw of a themed scroll bar takes milliseconds.
// (Wine still repaints the control's non-client area after redrawing is
// turned back on, whatever changed: a ScrollBarSnapshot on the control
// makes that repaint a copy.)
// Afterwards the scroll bar is invalidated only when it looks different
// (thumb, arrows, or shown or hidden: then the whole control), to be painted
// with the next WM_NCPAINT; what was waiting to be painted before stays
// invalid, in the control and its children. The caller invalidates the part
// of the client area the change altered. A control that is not visible is
// simply changed. Used by the side lists and the custom-words list view.
void ChangeWithoutDrawing(HWND control, const std::function<void()>& change);
