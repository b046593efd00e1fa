// GDI objects freed by their owners: a font, brush, pen or bitmap (or an
// icon) deleted when the object that holds it ends or takes another, and an
// object selected into a device context for a scope.
#pragma once

#include <windows.h>

#include <utility>

namespace gdi_detail {
inline void Free(HGDIOBJ object) { DeleteObject(object); }
inline void Free(HICON icon) { DestroyIcon(icon); }
}  // namespace gdi_detail

template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(other.Release()) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Frees the object held and holds handle instead.
  void Reset(Handle handle = nullptr) {
    if (handle_ && handle_ != handle) gdi_detail::Free(handle_);
    handle_ = handle;
  }
  // Gives the object up without freeing it.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedPen = GdiObject<HPEN>;
using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedIcon = GdiObject<HICON>;

// Selects object into dc and puts the one it replaced back at the end of
// the scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// An object made for one scope and selected into dc meanwhile: selected
// out, then deleted, at the end of the scope.
class SelectedOwnedObject {
 public:
  SelectedOwnedObject(HDC dc, HGDIOBJ object) : object_(object), selected_(dc, object) {}

 private:
  GdiObject<HGDIOBJ> object_;  // outlives the selection
  SelectedObject selected_;
};

// FillRect and FrameRect with a brush of one colour made for the call.
inline void FillRectWith(HDC dc, const RECT& r, COLORREF color) {
  const OwnedBrush brush(CreateSolidBrush(color));
  FillRect(dc, &r, brush.get());
}
inline void FrameRectWith(HDC dc, const RECT& r, COLORREF color) {
  const OwnedBrush brush(CreateSolidBrush(color));
  FrameRect(dc, &r, brush.get());
}
