/*
 * Paints the window into a memory bitmap the size of the client area and copies it to the screen
 * when the object is destroyed. If either the memory DC or the bitmap cannot be made, dc() stays
 * null and the destructor only ends the paint. Only the rcPaint rectangle is copied back.
 */
#include "windows/utils/buffered_paint_win.h"

BufferedPaint::BufferedPaint(HWND window) : window_(window) {
  screen_ = BeginPaint(window, &paint_);
  GetClientRect(window, &client_);
  // A client area of zero width or height, such as a minimized window, gets no buffer.
  if (!screen_ || client_.right <= 0 || client_.bottom <= 0) return;
  memory_ = CreateCompatibleDC(screen_);
  bitmap_ = CreateCompatibleBitmap(screen_, client_.right, client_.bottom);
  if (!memory_ || !bitmap_) {
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
    memory_ = nullptr;
    bitmap_ = nullptr;
    return;
  }
  previous_ = SelectObject(memory_, bitmap_);
}

BufferedPaint::~BufferedPaint() {
  if (memory_) {
    const RECT& r = paint_.rcPaint;
    BitBlt(screen_, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top, SRCCOPY);
    // The old bitmap is selected back first, because a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(memory_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
  }
  EndPaint(window_, &paint_);
}
