// Checks of a window's layout as it is shown, for the DPI tests of the
// trainer and the installer: each child's text measured in its own font
// (GetTextExtentPoint32W) against its box, and what the children show
// clear of each other and inside the window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/text.h"
#include "win32/wide_string_win.h"
#include "win32/window_dpi_win.h"
#include "win32/window_text_win.h"

namespace kwlayout {

// What a control shows, in its parent's client coordinates.
struct Shown {
  std::wstring what;
  RECT box;
};

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline std::wstring TextOf(HWND window) { return Wide(App_WindowText(window)); }

inline RECT InParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline std::string Describe(const RECT& r) {
  char text[80];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld) %ldx%ld", r.left, r.top, r.right, r.bottom,
                r.right - r.left, r.bottom - r.top);
  return text;
}

inline std::string Narrow(const std::wstring& text) { return Utf8FromWide(text); }

// The box the text of a control takes with the control's font, wrapped at
// the control's width when it wraps (statics do), from its top left.
inline SIZE TextSize(HWND control, const std::wstring& text, bool wraps, int width) {
  HDC dc = GetDC(control);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r = {0, 0, width, 0};
  const UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(dc, text.c_str(), -1, &r, format);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// The extent of one line of text in the font the control draws with
// (GetTextExtentPoint32W), the system font when it was given none.
inline SIZE Extent(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size;
}

// The text as drawn: an ampersand marks the next letter, two show one.
inline std::wstring WithoutPrefixes(const std::wstring& text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

inline std::vector<std::wstring> Split(const std::wstring& text, wchar_t at) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == at) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// A label's or a button's own text must fit in it: the measured extent of
// a one-line text (buttons, check boxes, labels that do not wrap) inside
// the box less what the control draws beside it; for a label that wraps,
// every word inside its width and the wrapped lines inside its height.
inline void ExpectTextFits(HWND control, const std::string& name) {
  const std::wstring cls = ClassOf(control);
  const bool button = cls == L"Button";
  if (!button && cls != L"Static") return;
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  std::wstring text = TextOf(control);
  if (button || !(style & SS_NOPREFIX)) text = WithoutPrefixes(text);
  if (text.empty()) return;
  RECT client;
  GetClientRect(control, &client);
  const int dpi = WindowDpi(control);
  if (button) {
    const LONG type = style & BS_TYPEMASK;
    int room = client.right;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      // A push button draws a frame and a focus rectangle inside its edges.
      room -= 2 * (2 * GetSystemMetrics(SM_CXEDGE) + 2);
    } else if (type == BS_GROUPBOX) {
      room -= 2 * ScaleToDpi(8, dpi);
    } else {
      // A check box or a radio button: its box and the gap after it.
      room -= ScaleToDpi(17, dpi);
    }
    const SIZE size = Extent(control, text);
    EXPECT_LE(size.cx, room) << name << ": text " << size.cx << " wide in " << room;
    EXPECT_LE(size.cy, client.bottom) << name << ": text " << size.cy << " high in " << client.bottom;
    return;
  }
  const LONG type = style & SS_TYPEMASK;
  if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE || (style & SS_CENTERIMAGE)) {
    for (const std::wstring& line : Split(text, L'\n')) {
      const SIZE size = Extent(control, line);
      EXPECT_LE(size.cx, client.right) << name << ": line " << size.cx << " wide in " << client.right;
      EXPECT_LE(size.cy, client.bottom) << name << ": line " << size.cy << " high in " << client.bottom;
    }
    return;
  }
  if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) return;
  for (const std::wstring& line : Split(text, L'\n'))
    for (const std::wstring& word : Split(line, L' ')) {
      const SIZE size = Extent(control, word);
      EXPECT_LE(size.cx, client.right) << name << ": word " << Narrow(word) << " " << size.cx << " wide in "
                                       << client.right;
    }
  const SIZE size = TextSize(control, text, true, client.right);
  EXPECT_LE(size.cx, client.right) << name << ": text " << size.cx << " wide";
  EXPECT_LE(size.cy, client.bottom) << name << ": text " << size.cy << " high";
}

// What a direct child shows: a static with text only its text (labels are
// wider than their texts and lie over each other's empty ends), nothing for
// an empty one, the whole control otherwise.
inline bool ShownBy(HWND child, Shown* shown) {
  const std::wstring cls = ClassOf(child);
  const RECT box = InParent(child);
  const std::wstring text = TextOf(child);
  shown->what = cls + L" " + std::to_wstring(GetDlgCtrlID(child)) + L" \"" + text.substr(0, 24) + L"\"";
  shown->box = box;
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (cls == L"Button" && (style & BS_TYPEMASK) == BS_GROUPBOX) {
    // A group box frames other controls: what it shows over them is its
    // title, on its top edge.
    const SIZE size = Extent(child, WithoutPrefixes(text));
    shown->box.left = box.left + ScaleToDpi(8, WindowDpi(child));
    shown->box.right = shown->box.left + size.cx;
    shown->box.bottom = box.top + size.cy;
    return true;
  }
  if (cls != L"Static") return true;
  if ((style & SS_TYPEMASK) == SS_ICON || (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_STATICEDGE)) return true;
  if (text.empty()) return false;
  const SIZE size = TextSize(child, text, true, box.right - box.left);
  shown->box.right = box.left + size.cx;
  shown->box.bottom = box.top + size.cy;
  return true;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

struct Layout {
  int dpi;    // the window's
  RECT area;  // the client area less the toolbar and the status bar
  std::vector<Shown> shown;
};

// Everything a window shows: its visible children, and the bars (toolbar
// above, status bar below, either may be null) that take their share of
// its client area.
inline Layout LayoutOf(HWND window, HWND toolbar = nullptr, HWND statusBar = nullptr) {
  Layout layout;
  layout.dpi = WindowDpi(window);
  GetClientRect(window, &layout.area);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const RECT box = InParent(child);
    if (toolbar && child == toolbar) {
      layout.area.top = box.bottom;
      continue;
    }
    if (statusBar && child == statusBar) {
      layout.area.bottom = box.top;
      continue;
    }
    Shown s;
    if (ShownBy(child, &s)) layout.shown.push_back(s);
    ExpectTextFits(child, Narrow(s.what));
  }
  return layout;
}

// Nothing clipped by the window's edges or bars, nothing over anything
// else; each box is printed, so that a run shows what it measured.
inline void ExpectClearLayout(const char* screen, const Layout& layout) {
  std::printf("[dpi %d] %s: area %s\n", layout.dpi, screen, Describe(layout.area).c_str());
  for (size_t i = 0; i < layout.shown.size(); ++i) {
    const Shown& a = layout.shown[i];
    std::printf("[dpi %d] %s: %s %s\n", layout.dpi, screen, Narrow(a.what).c_str(),
                Describe(a.box).c_str());
    EXPECT_TRUE(Inside(a.box, layout.area)) << screen << ": " << Narrow(a.what) << " " << Describe(a.box)
                                            << " leaves " << Describe(layout.area);
    for (size_t j = i + 1; j < layout.shown.size(); ++j) {
      const Shown& b = layout.shown[j];
      RECT overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &a.box, &b.box))
          << screen << ": " << Narrow(a.what) << " " << Describe(a.box) << " overlaps " << Narrow(b.what) << " "
          << Describe(b.box);
    }
  }
}

}  // namespace kwlayout
