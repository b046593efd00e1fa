/*
 * Helpers the Progress views share: texts in the settings' language with one number filled in,
 * child controls that close the window on Escape, and text widths measured in the window's font
 * and taken back to 96 DPI for the layout boxes.
 */
#include "windows/progress_view_win.h"

#include "win32/close_on_escape_win.h"
#include "trainer/trainer.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"

std::wstring Progress_Text(const ProgressData& data, int id) {
  return App_LoadString(id, data.frame.trainer.AppSettings.Language);
}

std::wstring Progress_TextWithNumber(const ProgressData& data, int id, long long value) {
  std::wstring text = Progress_Text(data, id);
  const size_t at = text.find(L"%d");
  // Only the first "%d" is replaced; a text without one comes back as loaded.
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(value));
  return text;
}

HWND Progress_MakeChild(HWND window, const ProgressData& data, const wchar_t* className, DWORD style, int id,
                        const wchar_t* text) {
  HWND child = CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 0, 0, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), data.frame.AppInstance,
                               nullptr);
  CloseParentOnEscape(child);
  return child;
}

void Progress_SetTextIfChanged(HWND control, const std::wstring& text) {
  wchar_t current[512] = {};
  GetWindowTextW(control, current, 512);
  if (text != current) SetWindowTextW(control, text.c_str());
}

int Progress_Up96(int pixels, int dpi) {
  if (dpi == kBaseDpi || dpi <= 0) return pixels;
  // Adding dpi - 1 rounds up. For example, 25 pixels at 144 DPI gives (2400 + 143) / 144 = 17, and
  // 17 scaled to 144 DPI is 25.5, so the text still fits.
  return static_cast<int>((static_cast<long long>(pixels) * kBaseDpi + dpi - 1) / dpi);
}

int Progress_TextWidth96(HWND window, const ProgressData& data, const std::wstring& text) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, data.font);
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // The previous font goes back into the DC before it is released.
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return Progress_Up96(size.cx, data.dpi);
}

RECT ProgressView::Pixels(const Rect& box) const {
  const Rect r = ScaleRect(box, data_.dpi);
  return {r.left, r.top, r.right, r.bottom};
}
