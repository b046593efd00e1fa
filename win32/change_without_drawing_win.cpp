/*
 * Applies a change to a control with WM_SETREDRAW off, sent through DefWindowProc, then repaints
 * only what needs it. Turning redrawing off validates the control and its children, so the update
 * regions of the control and its direct children are saved beforehand and restored afterwards.
 * Comparing the client rectangle, the vertical bar and the scroll styles before and after the
 * change picks a full redraw, a bar-only redraw or none.
 */
#include "win32/change_without_drawing_win.h"

#include <cstring>
#include <vector>

namespace {

SCROLLBARINFO VerticalBar(HWND control) {
  SCROLLBARINFO bar = {};
  bar.cbSize = sizeof bar;
  GetScrollBarInfo(control, OBJID_VSCROLL, &bar);
  return bar;
}

// The two are equal only when every visible part of the bar matches: its rectangle, arrow size,
// thumb span and part states.
bool LooksAlike(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
  return EqualRect(&a.rcScrollBar, &b.rcScrollBar) && a.dxyLineButton == b.dxyLineButton &&
         a.xyThumbTop == b.xyThumbTop && a.xyThumbBottom == b.xyThumbBottom &&
         std::memcmp(a.rgstate, b.rgstate, sizeof a.rgstate) == 0;
}

// The update region of a window, null when it has none.
HRGN PendingRegion(HWND window) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // Only a non-empty region is kept, and the caller deletes it.
  if (region && GetUpdateRgn(window, region, FALSE) > NULLREGION) return region;
  if (region) DeleteObject(region);
  return nullptr;
}

}  // namespace

void ChangeWithoutDrawing(HWND control, const std::function<void()>& change) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // A control that is not visible draws nothing, so it is changed directly.
  if (!(style & WS_VISIBLE)) {
    change();
    return;
  }
  // Turning redrawing off validates the control and its children.
  struct Pending {
    HWND window;
    HRGN region;
  };
  std::vector<Pending> pending;
  if (HRGN region = PendingRegion(control)) pending.push_back({control, region});
  for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HRGN region = PendingRegion(child)) pending.push_back({child, region});
  RECT client = {};
  GetClientRect(control, &client);
  const SCROLLBARINFO before = VerticalBar(control);

  DefWindowProcW(control, WM_SETREDRAW, FALSE, 0);
  change();
  DefWindowProcW(control, WM_SETREDRAW, TRUE, 0);

  for (const Pending& p : pending) {
    InvalidateRgn(p.window, p.region, TRUE);
    // Each saved region is invalidated with erase and then freed, so none leaks.
    DeleteObject(p.region);
  }
  RECT clientAfter = {};
  GetClientRect(control, &clientAfter);
  const SCROLLBARINFO after = VerticalBar(control);
  const bool barShownOrHidden = (before.rgstate[0] & STATE_SYSTEM_INVISIBLE) !=
                                (after.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  // A change in client size, bar visibility or scroll styles alters the frame, so the control, its
  // frame and all its children are redrawn.
  if (!EqualRect(&client, &clientAfter) || barShownOrHidden ||
      ((style ^ GetWindowLongPtrW(control, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL))) {
    RedrawWindow(control, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else if (!LooksAlike(before, after)) {
    // The bar's rectangle in client coordinates: outside the client area,
    // which RDW_FRAME lets the invalidation reach.
    RECT bar = after.rcScrollBar;
    MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&bar), 2);
    RedrawWindow(control, &bar, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
}
