#include "base/geometry.h"

#include "base/languages.h"
#include "resources/resource.h"

namespace {

constexpr LayoutSet kNormal = {kStartHeight, 60, 260, 280, 715, 60, 380, 395, 715,
                               77,  325, 792, 575, 595};
constexpr LayoutSet kCompact = {720, 40, 240, 250, 630, 40, 330, 340, 630,
                                77,  325, 693, 482, 500};

}  // namespace

const LayoutSet& LayoutFor(int screenHeight) {
  return screenHeight == kCompactScreenHeight ? kCompact : kNormal;
}

namespace {

// a * b / c rounded to the nearest integer, halves away from zero; c > 0.
int MulDivRound(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

// The strips by the DPI they are drawn for, largest first.
const struct {
  int dpi;
  ToolbarStrip strip;
} kStrips[] = {
    {192, {IDB_TOOLBAR_192, TBIMG_WIDTH_192, TBIMG_HEIGHT_192}},
    {144, {IDB_TOOLBAR_144, TBIMG_WIDTH_144, TBIMG_HEIGHT_144}},
};

}  // namespace

int ScaleToDpi(int value, int dpi) {
  if (dpi <= 0 || dpi == kBaseDpi) return value;
  return MulDivRound(value, dpi, kBaseDpi);
}

int ScaleFromDpi(int pixels, int dpi) {
  if (dpi <= 0 || dpi == kBaseDpi) return pixels;
  return MulDivRound(pixels, kBaseDpi, dpi);
}

Rect ScaleRect(const Rect& box, int dpi) {
  return {ScaleToDpi(box.left, dpi), ScaleToDpi(box.top, dpi), ScaleToDpi(box.right, dpi),
          ScaleToDpi(box.bottom, dpi)};
}

const LayoutSet& LayoutForScreen(int screenHeight, int dpi) {
  return LayoutFor(ScaleFromDpi(screenHeight, dpi));
}

ToolbarStrip ToolbarStripFor(int dpi) {
  for (const auto& s : kStrips)
    if (dpi >= s.dpi) return s.strip;
  return {IDB_TOOLBAR, TBIMG_WIDTH, TBIMG_HEIGHT};
}

namespace {

// English as it always was: values at 700, the panel to 770, a window of
// 807. The others move the values right by what their longest caption
// needs more (measured in Arial 16 with room for the hinting of larger
// scalings), and the panel and the window with them.
constexpr ResultsLayout ResultsWithValuesAt(int valueX) {
  return {575, valueX, {555, 120, valueX + 70, 305}, valueX + 107};
}
constexpr ResultsLayout kResultsEnglish = ResultsWithValuesAt(700);
constexpr ResultsLayout kResultsFrench = ResultsWithValuesAt(750);   // "Nombre total de fautes : "
constexpr ResultsLayout kResultsRussian = ResultsWithValuesAt(772);  // "Затрачено времени (мин): "

}  // namespace

const ResultsLayout& ResultsLayoutFor(int language) {
  switch (language) {
    case LangFrench: return kResultsFrench;
    case LangRussian: return kResultsRussian;
    default: return kResultsEnglish;
  }
}

Point App_StartPosition(int screenWidth, int screenHeight, int width, int height) {
  return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

Point App_CenteredPosition(const Rect& work, const Rect& reference, int width, int height,
                           int shift) {
  const int cx = (reference.left + reference.right) / 2;
  const int cy = (reference.top + reference.bottom) / 2;
  int x = cx - width / 2;
  int y = cy - height / 2;
  if (x < work.left)
    x = work.left;
  else if (x + width > work.right)
    x = work.right - width;
  if (y < work.top)
    y = work.top;
  else if (y + height > work.bottom)
    y = work.bottom - height;
  return {x - shift, y};
}
