// A list control's vertical scroll bar drawn again from a copy of what the
// system drew for it last.
#pragma once

#include <windows.h>

#include "win32/gdi_object_win.h"

// Draws a control's frame and vertical scroll bar again from the pixels the
// system last drew there: the frame and the arrows as they were, the track
// from one of its rows, the thumb at its new place. In Wine, with a theme (a
// new prefix has one), the system draws every scroll bar through the
// theme's images, which takes milliseconds each time; the copy takes about
// half a millisecond. And Wine repaints a control's non-client area after every
// change made with its redrawing turned off, even where nothing there
// changed. A thumb whose middle rows are alike (a theme stretches its image
// there) is also drawn at another length, as a list that gains or loses a
// row makes it.
//
// The snapshot watches the control's WM_NCPAINT: one that the copy can show
// is drawn from it; otherwise the system draws and the result is copied,
// when it can stand for any thumb position (every row of the track alike,
// the mouse off the control, nothing over it). The copy serves while the
// control keeps its size, the bar the state of its arrows, the thumb its
// length or a middle that stretches, and the mouse stays off the bar. A new
// theme, new colours, a new DPI, style or enabled state drop it. The
// classic look's track is a dither, whose rows differ: there the system
// keeps drawing (it is fast without a theme).
class ScrollBarSnapshot {
 public:
  ScrollBarSnapshot() = default;
  ~ScrollBarSnapshot() { Attach(nullptr); }
  ScrollBarSnapshot(const ScrollBarSnapshot&) = delete;
  ScrollBarSnapshot& operator=(const ScrollBarSnapshot&) = delete;

  // Watches control (null: none); leaves the control watched before.
  void Attach(HWND control);
  // Drops the copy: the next WM_NCPAINT is the system's.
  void Forget();
  // How many times the frame and bar were drawn from copies (for tests).
  int DrawnFromCopy() const { return drawn_; }

 private:
  // Where the parts of the control's non-client area lie, in window
  // coordinates.
  struct Geometry {
    SCROLLBARINFO bar = {};
    RECT window = {};  // on the screen
    SIZE size = {};
    RECT box = {};       // the vertical bar
    int arrow = 0;       // the height of its arrows
    RECT edges[4] = {};  // the frame: top, bottom, left, right
  };

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The geometry of a control whose non-client area is a frame and a shown,
  // enabled vertical bar with its thumb between the arrows.
  bool Layout(Geometry& at) const;
  // Copies the frame and the bar that are on the screen, when they qualify.
  void Take();
  // Draws the frame and the bar as they stand now from the copy; false
  // when it cannot show them, and then nothing was drawn.
  bool Draw();

  HWND control_ = nullptr;
  WNDPROC previous_ = nullptr;
  OwnedBitmap bar_;  // a 32-bit top-down DIB section of the bar
  OwnedBitmap edges_[4];
  Geometry taken_;
  int trackRow_ = 0;
  // The rows of the thumb's two ends; -1 when the thumb does not stretch.
  int thumbTopEnd_ = -1;
  int thumbBottomEnd_ = -1;
  int drawn_ = 0;
};
