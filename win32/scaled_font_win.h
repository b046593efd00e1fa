// Fonts whose height is given in pixels at 96 DPI, made at the main
// window's DPI: one font per description, made again when the DPI changes.
#pragma once

#include <windows.h>

struct FontShape {
  int height;  // pixels at 96 DPI, as CreateFontW takes it
  int weight;
  bool underline;
  const wchar_t* face;
};

// The font of shape (a description that lives for the whole run) at dpi. A
// font made earlier at another DPI is replaced: every window that shows it
// gets the new one, and the old one is deleted.
HFONT ScaledFont(const FontShape& shape, int dpi);
// Makes every font handed out so far again at dpi, as above.
void RescaleFonts(int dpi);
