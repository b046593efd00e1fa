// Painting through a memory bitmap of the client area: the window is drawn
// off screen and copied in one step, so that a resize never shows a half
// drawn frame. The progress window paints this way (with WM_ERASEBKGND
// answered 1).
#pragma once

#include <windows.h>

// The memory bitmap a window paints into, kept from one paint to the next:
// a new one is made only when the client area outgrows it, so that a hover
// or a refresh does not allocate and clear a client-sized bitmap each time.
class PaintBuffer {
 public:
  PaintBuffer() = default;
  ~PaintBuffer() { Release(); }
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;

  // A memory DC holding a bitmap of at least width x height compatible with
  // screen; null when none could be made.
  HDC Get(HDC screen, int width, int height);
  void Release();

 private:
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

class BufferedPaint {
 public:
  BufferedPaint(HWND window, PaintBuffer& buffer);
  ~BufferedPaint();  // copies the bitmap to the window and ends the paint
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  // Draw here, clipped to the part to paint; null when the buffer could not
  // be made (then nothing shows).
  HDC dc() const { return memory_; }
  const RECT& client() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  RECT client_ = {};
};
