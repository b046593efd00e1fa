#include "win32/buffered_paint_win.h"

HDC PaintBuffer::Get(HDC screen, int width, int height) {
  if (memory_ && width <= width_ && height <= height_) return memory_;
  Release();
  memory_ = CreateCompatibleDC(screen);
  bitmap_ = memory_ ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  if (!bitmap_) {
    Release();
    return nullptr;
  }
  previous_ = SelectObject(memory_, bitmap_);
  width_ = width;
  height_ = height;
  return memory_;
}

void PaintBuffer::Release() {
  if (memory_ && previous_) SelectObject(memory_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  if (memory_) DeleteDC(memory_);
  memory_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  width_ = height_ = 0;
}

BufferedPaint::BufferedPaint(HWND window, PaintBuffer& buffer) : window_(window) {
  screen_ = BeginPaint(window, &paint_);
  GetClientRect(window, &client_);
  if (!screen_ || client_.right <= 0 || client_.bottom <= 0) return;
  memory_ = buffer.Get(screen_, client_.right, client_.bottom);
  // Only the part to paint is copied to the window, and the kept bitmap
  // holds the rest from the paints before: drawing is clipped to it, so
  // that a painter can also pass over what lies outside it.
  if (memory_) {
    const RECT& r = paint_.rcPaint;
    IntersectClipRect(memory_, r.left, r.top, r.right, r.bottom);
  }
}

BufferedPaint::~BufferedPaint() {
  if (memory_) {
    const RECT& r = paint_.rcPaint;
    BitBlt(screen_, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top, SRCCOPY);
    SelectClipRgn(memory_, nullptr);
  }
  EndPaint(window_, &paint_);
}
