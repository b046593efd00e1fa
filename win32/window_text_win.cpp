/*
 * Reads a window's whole text into a buffer sized from its length.
 */
#include "win32/window_text_win.h"

#include <vector>

#include "win32/wide_string_win.h"

std::u16string App_WindowText(HWND window) {
  if (!window) return std::u16string();
  // The extra element holds the terminating zero.
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, 0);
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return U16(text.data());
}
