#include "win32/scroll_bar_snapshot_win.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "win32/subclass_window_win.h"
#include "win32/system_library_win.h"
#include "win32/window_dpi_win.h"
#include "win32/window_object_win.h"

namespace {

// WM_DPICHANGED_AFTERPARENT, which headers for Windows 7 leave out.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The height of a vertical scroll bar's arrow buttons at the control's
// DPI. (SCROLLBARINFO's dxyLineButton would say, but Wine puts the thumb's
// length there.) A bar too short for both arrows at full size halves its
// height between them.
int ArrowHeight(HWND control, LONG barHeight) {
  using ForDpi = int(WINAPI*)(int, UINT);
  static const ForDpi forDpi =
      ProcAddress<ForDpi>(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi");
  const int arrow = forDpi ? forDpi(SM_CYVSCROLL, static_cast<UINT>(WindowDpi(control)))
                           : GetSystemMetrics(SM_CYVSCROLL);
  return std::min<int>(arrow, static_cast<int>(barHeight / 2));
}

// No part pressed, hot or focused, and the mouse elsewhere: the look of a
// bar at rest, the only one a copy may stand for.
bool AtRest(HWND control, const SCROLLBARINFO& bar) {
  for (DWORD state : bar.rgstate)
    if (state & (STATE_SYSTEM_PRESSED | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED)) return false;
  POINT cursor = {};
  if (GetCursorPos(&cursor) && PtInRect(&bar.rcScrollBar, cursor)) return false;
  return GetCapture() != control;
}

// Nothing lies over the control (its window rectangle, on the screen):
// what its pixels read back is what was drawn.
bool Uncovered(HWND control, const RECT& onScreen) {
  const POINT corners[] = {{onScreen.left, onScreen.top},
                           {onScreen.right - 1, onScreen.top},
                           {onScreen.left, onScreen.bottom - 1},
                           {onScreen.right - 1, onScreen.bottom - 1}};
  for (POINT p : corners)
    if (WindowFromPoint(p) != control) return false;
  return true;
}

}  // namespace

// The snapshot of a control: in its GWLP_USERDATA, which list boxes and
// list views leave to their owner (and reading it costs no round trip to
// Wine's server, unlike a window property: the procedure sees every message
// the lists get, a whole list's texts read among them).
static ScrollBarSnapshot* SnapshotOf(HWND control) {
  return win32::WindowObject<ScrollBarSnapshot>(control);
}

void ScrollBarSnapshot::Attach(HWND control) {
  if (control_ && IsWindow(control_) && SnapshotOf(control_) == this &&
      GetWindowLongPtrW(control_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc)) {
    App_SubclassWindow(control_, previous_);
    win32::UnbindWindowObject(control_);
  }
  control_ = nullptr;
  previous_ = nullptr;
  Forget();
  // A control that holds data of its own is left alone.
  if (!control || !IsWindow(control) || win32::WindowObject<void>(control)) return;
  control_ = control;
  win32::BindWindowObject(control, this);
  previous_ = App_SubclassWindow(control, &Proc);
}

LRESULT CALLBACK ScrollBarSnapshot::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollBarSnapshot* self = SnapshotOf(window);
  if (!self || !self->previous_) return DefWindowProcW(window, message, wParam, lParam);
  const WNDPROC previous = self->previous_;
  switch (message) {
    case WM_NCPAINT: {
      if (self->Draw()) return 0;
      const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
      self->Take();
      return result;
    }
    case WM_NCDESTROY:
      self->Attach(nullptr);
      break;
    // What may draw the frame or the bar otherwise: the next WM_NCPAINT is
    // the system's, and a new copy follows it.
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case kDpiChangedAfterParent:
    case WM_STYLECHANGED:
    case WM_ENABLE:
      self->Forget();
      break;
    default:
      break;
  }
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

void ScrollBarSnapshot::Forget() {
  bar_.Reset();
  for (OwnedBitmap& edge : edges_) edge.Reset();
}

bool ScrollBarSnapshot::Layout(Geometry& at) const {
  if (!IsWindowVisible(control_)) return false;
  SCROLLBARINFO& bar = at.bar;
  bar = {};
  bar.cbSize = sizeof bar;
  if (!GetScrollBarInfo(control_, OBJID_VSCROLL, &bar)) return false;
  if (bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_UNAVAILABLE))
    return false;
  // Of the non-client area, only a frame and the vertical bar: no caption,
  // menu or horizontal bar.
  const LONG_PTR style = GetWindowLongPtrW(control_, GWL_STYLE);
  if ((style & WS_HSCROLL) || (style & WS_CAPTION) == WS_CAPTION ||
      (!(style & WS_CHILD) && GetMenu(control_)))
    return false;
  RECT window = {}, client = {};
  GetWindowRect(control_, &window);
  GetClientRect(control_, &client);
  MapWindowPoints(control_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  at.window = window;
  at.size = {window.right - window.left, window.bottom - window.top};
  at.box = bar.rcScrollBar;
  OffsetRect(&at.box, -window.left, -window.top);
  OffsetRect(&client, -window.left, -window.top);
  const RECT& box = at.box;
  const LONG height = box.bottom - box.top;
  at.arrow = ArrowHeight(control_, height);
  // The frame's four sides, each a band around the client area and the bar.
  at.edges[0] = {0, 0, at.size.cx, client.top};
  at.edges[1] = {0, client.bottom, at.size.cx, at.size.cy};
  at.edges[2] = {0, client.top, client.left, client.bottom};
  at.edges[3] = {box.right, client.top, at.size.cx, client.bottom};
  return box.left == client.right && box.top == client.top && box.bottom == client.bottom &&
         box.right > box.left && client.left >= 0 && client.top >= 0 && box.right <= at.size.cx &&
         client.bottom <= at.size.cy && at.arrow > 0 && bar.xyThumbTop >= at.arrow &&
         bar.xyThumbBottom > bar.xyThumbTop && bar.xyThumbBottom <= height - at.arrow;
}

void ScrollBarSnapshot::Take() {
  Forget();
  Geometry at;
  if (!Layout(at) || !AtRest(control_, at.bar) || !Uncovered(control_, at.window)) return;
  const int width = at.box.right - at.box.left, height = at.box.bottom - at.box.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row y at bits + y * width
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  OwnedBitmap bar(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bar || !bits) return;
  HDC windowDc = GetWindowDC(control_);
  if (!windowDc) return;
  HDC memory = CreateCompatibleDC(windowDc);
  bool copied = memory != nullptr;
  OwnedBitmap edges[4];
  if (memory) {
    const auto copy = [&](HBITMAP into, const RECT& from) {
      SelectedObject selected(memory, into);
      return BitBlt(memory, 0, 0, from.right - from.left, from.bottom - from.top, windowDc,
                    from.left, from.top, SRCCOPY) != FALSE;
    };
    copied = copy(bar.get(), at.box);
    for (int i = 0; i < 4 && copied; ++i) {
      const RECT& edge = at.edges[i];
      if (IsRectEmpty(&edge)) continue;
      edges[i].Reset(CreateCompatibleBitmap(windowDc, edge.right - edge.left, edge.bottom - edge.top));
      copied = edges[i] && copy(edges[i].get(), edge);
    }
    DeleteDC(memory);
  }
  ReleaseDC(control_, windowDc);
  GdiFlush();
  if (!copied) return;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const size_t rowBytes = sizeof(std::uint32_t) * static_cast<size_t>(width);
  const auto sameRows = [&](int a, int b) {
    return std::memcmp(pixels + static_cast<size_t>(a) * width,
                       pixels + static_cast<size_t>(b) * width, rowBytes) == 0;
  };
  // Every row of the track, above and below the thumb, alike: then one row
  // fills the track wherever the thumb stands.
  const int thumbTop = at.bar.xyThumbTop, thumbBottom = at.bar.xyThumbBottom;
  int track = -1;
  for (int y = at.arrow; y < height - at.arrow; ++y) {
    if (y >= thumbTop && y < thumbBottom) continue;
    if (track < 0)
      track = y;
    else if (!sameRows(y, track))
      return;
  }
  if (track < 0) return;
  // The thumb: two ends and, between them, rows alike (a theme stretches
  // its middle). Then it can be drawn at another length too; a thumb with
  // a grip or a gradient along it only at its own.
  const int length = thumbBottom - thumbTop, middle = thumbTop + length / 2;
  int from = middle, to = middle + 1;
  while (from > thumbTop && sameRows(from - 1, middle)) --from;
  while (to < thumbBottom && sameRows(to, middle)) ++to;
  const bool stretches = to - from >= length / 3;
  bar_ = std::move(bar);
  for (int i = 0; i < 4; ++i) edges_[i] = std::move(edges[i]);
  taken_ = at;
  trackRow_ = track;
  thumbTopEnd_ = stretches ? from - thumbTop : -1;
  thumbBottomEnd_ = stretches ? thumbBottom - to : -1;
}

bool ScrollBarSnapshot::Draw() {
  if (!bar_ || !control_) return false;
  Geometry at;
  if (!Layout(at) || !AtRest(control_, at.bar)) return false;
  const int width = at.box.right - at.box.left, height = at.box.bottom - at.box.top;
  const int arrow = at.arrow, top = at.bar.xyThumbTop, bottom = at.bar.xyThumbBottom;
  const int takenTop = taken_.bar.xyThumbTop, takenLength = taken_.bar.xyThumbBottom - takenTop;
  // The same control but for where its thumb stands and, when the copy's
  // thumb stretches, how long it is.
  const bool sameLength = bottom - top == takenLength;
  if (at.size.cx != taken_.size.cx || at.size.cy != taken_.size.cy ||
      !EqualRect(&at.box, &taken_.box) || arrow != taken_.arrow ||
      at.bar.rgstate[0] != taken_.bar.rgstate[0] || at.bar.rgstate[1] != taken_.bar.rgstate[1] ||
      at.bar.rgstate[5] != taken_.bar.rgstate[5] ||
      (!sameLength && (thumbTopEnd_ < 0 || bottom - top <= thumbTopEnd_ + thumbBottomEnd_)))
    return false;
  for (int i = 0; i < 4; ++i)
    if (!EqualRect(&at.edges[i], &taken_.edges[i])) return false;
  HDC windowDc = GetWindowDC(control_);
  if (!windowDc) return false;
  HDC memory = CreateCompatibleDC(windowDc);
  if (!memory) {
    ReleaseDC(control_, windowDc);
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const RECT& edge = at.edges[i];
    if (!edges_[i]) continue;
    SelectedObject selected(memory, edges_[i].get());
    BitBlt(windowDc, edge.left, edge.top, edge.right - edge.left, edge.bottom - edge.top, memory, 0,
           0, SRCCOPY);
  }
  {
    SelectedObject selected(memory, bar_.get());
    SetStretchBltMode(windowDc, COLORONCOLOR);
    const int x = at.box.left, y = at.box.top;
    // count rows of the bar from row first, drawn from sourceRows rows of
    // the copy from row from: the same rows, or one row repeated.
    const auto rows = [&](int first, int count, int from, int sourceRows) {
      if (count <= 0) return;
      if (count == sourceRows)
        BitBlt(windowDc, x, y + first, width, count, memory, 0, from, SRCCOPY);
      else
        StretchBlt(windowDc, x, y + first, width, count, memory, 0, from, width, sourceRows,
                   SRCCOPY);
    };
    rows(0, arrow, 0, arrow);
    rows(height - arrow, arrow, height - arrow, arrow);
    rows(arrow, top - arrow, trackRow_, 1);
    rows(bottom, height - arrow - bottom, trackRow_, 1);
    if (sameLength) {
      rows(top, bottom - top, takenTop, takenLength);
    } else {
      const int topEnd = thumbTopEnd_, bottomEnd = thumbBottomEnd_;
      rows(top, topEnd, takenTop, topEnd);
      rows(top + topEnd, bottom - top - topEnd - bottomEnd, takenTop + topEnd, 1);
      rows(bottom - bottomEnd, bottomEnd, takenTop + takenLength - bottomEnd, bottomEnd);
    }
  }
  DeleteDC(memory);
  ReleaseDC(control_, windowDc);
  ++drawn_;
  return true;
}
