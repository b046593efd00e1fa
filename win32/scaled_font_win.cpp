/*
 * Caches one font per FontShape address, with the DPI it was made at. Remake creates the font for
 * the new DPI. It hands the new font to every window of this thread, and their descendants, whose
 * WM_GETFONT returns the old one, and only then deletes the old font. Shapes are matched by
 * address, so each shape object gives one font and must outlive its use.
 */
#include "win32/scaled_font_win.h"

#include <vector>

#include "base/geometry.h"

namespace {

struct MadeFont {
  // Compared by address, not by contents: two equal shapes give two fonts.
  const FontShape* shape;
  int dpi;
  HFONT font;
};
std::vector<MadeFont> g_fonts;

struct FontSwap {
  HFONT from, to;
};

BOOL CALLBACK SwapInWindow(HWND window, LPARAM lParam) {
  const FontSwap* swap = reinterpret_cast<const FontSwap*>(lParam);
  if (reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) == swap->from)
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(swap->to), TRUE);
  return TRUE;
}

// The thread's windows and all their descendants.
BOOL CALLBACK SwapInTree(HWND window, LPARAM lParam) {
  SwapInWindow(window, lParam);
  EnumChildWindows(window, SwapInWindow, lParam);
  return TRUE;
}

void Remake(MadeFont& made, int dpi) {
  const FontShape& s = *made.shape;
  HFONT font = CreateFontW(ScaleToDpi(s.height, dpi), 0, 0, 0, s.weight, FALSE, s.underline, FALSE,
                           DEFAULT_CHARSET, 0, 0, 0, 0, s.face);
  // When CreateFontW fails, the old font and its DPI stay, so a later call at the new DPI tries
  // again.
  if (!font) return;
  if (made.font) {
    FontSwap swap = {made.font, font};
    EnumThreadWindows(GetCurrentThreadId(), SwapInTree, reinterpret_cast<LPARAM>(&swap));
    DeleteObject(made.font);
  }
  made.font = font;
  made.dpi = dpi;
}

}  // namespace

HFONT ScaledFont(const FontShape& shape, int dpi) {
  for (MadeFont& made : g_fonts)
    if (made.shape == &shape) {
      if (made.dpi != dpi) Remake(made, dpi);
      return made.font;
    }
  // Starts with DPI 0 and no font, so Remake makes the first font and swaps nothing.
  g_fonts.push_back({&shape, 0, nullptr});
  Remake(g_fonts.back(), dpi);
  return g_fonts.back().font;
}

void RescaleFonts(int dpi) {
  for (MadeFont& made : g_fonts)
    if (made.dpi != dpi) Remake(made, dpi);
}
