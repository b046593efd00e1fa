/*
 * Keeps a process-wide list of child windows with their boxes at 96 DPI. MoveToBox and RememberBox
 * add or update an entry, and RescaleChildren moves a parent's remembered children to their boxes
 * scaled to a new DPI. Entries of destroyed windows are dropped at each call.
 */
#include "win32/scaled_box_win.h"

#include <algorithm>
#include <vector>

namespace {

struct Placed {
  HWND window;
  Rect box;
};
std::vector<Placed> g_placed;

// Screens come and go; their controls' boxes go with them.
void ForgetDestroyed() {
  g_placed.erase(std::remove_if(g_placed.begin(), g_placed.end(),
                                [](const Placed& p) { return !IsWindow(p.window); }),
                 g_placed.end());
}

}  // namespace

void RememberBox(HWND child, const Rect& box) {
  if (!child) return;
  ForgetDestroyed();
  // One entry per window: a new box for a remembered child replaces its old one.
  for (Placed& p : g_placed)
    if (p.window == child) {
      p.box = box;
      return;
    }
  g_placed.push_back({child, box});
}

void MoveToBox(HWND child, const Rect& box, int dpi, bool repaint) {
  if (!child) return;
  RememberBox(child, box);
  const Rect r = ScaleRect(box, dpi);
  MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint ? TRUE : FALSE);
}

void RescaleChildren(HWND parent, int dpi) {
  ForgetDestroyed();
  for (const Placed& p : g_placed)
    if (GetParent(p.window) == parent) {
      const Rect r = ScaleRect(p.box, dpi);
      MoveWindow(p.window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}
