// Painting through a memory bitmap of the client area: the window is drawn
// off screen and copied in one step, so that a resize never shows a half
// drawn frame. The progress window paints this way (with WM_ERASEBKGND
// answered 1).
#pragma once

#include <windows.h>

class BufferedPaint {
 public:
  explicit BufferedPaint(HWND window);
  ~BufferedPaint();  // copies the bitmap to the window and ends the paint
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  // Draw here; null when the buffer could not be made (then nothing shows).
  HDC dc() const { return memory_; }
  const RECT& client() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  RECT client_ = {};
};
