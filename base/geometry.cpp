#include "base/geometry.h"

#include "base/languages.h"

namespace {

constexpr LayoutSet kNormal = {820, 60, 260, 280, 715, 60, 380, 395, 715,
                               77,  325, 792, 575, 595};
constexpr LayoutSet kCompact = {720, 40, 240, 250, 630, 40, 330, 340, 630,
                                77,  325, 693, 482, 500};

}  // namespace

const LayoutSet& App_LayoutFor(int screenHeight) {
  return screenHeight == kCompactScreenHeight ? kCompact : kNormal;
}

int App_StartWidth(int mode) {
  switch (mode) {
    case ModeHands: return 900;
    case ModeTests: return 560;
    default: return 600;  // modes 2 and 3, and any other value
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
