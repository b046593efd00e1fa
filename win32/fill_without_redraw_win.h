// Filling list controls without a repaint per item.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

// Runs fill with the redrawing of the controls turned off, then turns it on
// and repaints each control once, scroll bar included. A list box or list
// view that redraws while it is filled repaints itself and its scroll bar
// after every item, which makes a screen of a few hundred words slow to
// appear. Null handles are skipped. Used by the drill screens and the
// language switch.
void FillWithoutRedraw(std::initializer_list<HWND> controls,
                           const std::function<void()>& fill);
