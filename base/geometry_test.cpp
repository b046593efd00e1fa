#include "base/geometry.h"

#include <gtest/gtest.h>

#include "resources/resource.h"

namespace {

TEST(LayoutSet, CompactOnlyOnAScreenExactly768High) {
  struct Case {
    int screenHeight;
    int mode4Height, customLowerBottom, testUpperBottom, statsBottom, statsButtonsTop;
  };
  const Case cases[] = {
      {768, 720, 630, 330, 693, 500},  {767, 820, 715, 380, 792, 595},
      {769, 820, 715, 380, 792, 595},  {1024, 820, 715, 380, 792, 595},
      {600, 820, 715, 380, 792, 595},  {0, 820, 715, 380, 792, 595},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenHeight);
    const LayoutSet& s = LayoutFor(c.screenHeight);
    EXPECT_EQ(s.testWindowHeight, c.mode4Height);
    EXPECT_EQ(s.customLowerBottom, c.customLowerBottom);
    EXPECT_EQ(s.testUpperBottom, c.testUpperBottom);
    EXPECT_EQ(s.statsBottom, c.statsBottom);
    EXPECT_EQ(s.statsButtonsTop, c.statsButtonsTop);
  }
}

TEST(LayoutSet, AreasOfBothSetsNestInOrder) {
  // Each screen stacks its upper area above its lower one, and the docked
  // statistics window keeps the heights that its own layout expects.
  for (int h : {768, 1024}) {
    const LayoutSet& s = LayoutFor(h);
    EXPECT_LT(s.customUpperTop, s.customUpperBottom);
    EXPECT_LT(s.customUpperBottom, s.customLowerTop);
    EXPECT_LT(s.customLowerTop, s.customLowerBottom);
    EXPECT_LT(s.testUpperBottom, s.testLowerTop);
    EXPECT_LT(s.testLowerBottom, s.testWindowHeight);
    EXPECT_EQ(s.statsBottom - s.statsOffset, h == 768 ? 616 : 715);
  }
}

TEST(StartPlacement, CentredWithTruncation) {
  struct Case {
    int sw, sh, w, x, y;
  };
  const Case cases[] = {
      {1280, 1024, 560, 360, 102},
      {1024, 768, 900, 62, -26},   // lower than 820: the top lies above the screen
      {1023, 767, 900, 61, -26},   // (767 - 820) / 2 truncates toward zero
      {800, 600, 900, -50, -110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sw);
    const Point p = App_StartPosition(c.sw, c.sh, c.w, kStartHeight);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(CenteredPosition, CentresThenClampsThenShifts) {
  const Rect work = {0, 0, 1280, 994};
  struct Case {
    const char* what;
    Rect reference;
    int w, h, shift, x, y;
  };
  const Case cases[] = {
      {"centred over the work area", {0, 0, 1280, 994}, 560, 820, 0, 360, 87},
      {"wider than the work area: left edge on the work area's", {0, 0, 1280, 994}, 1400, 300, 0, 0, 347},
      {"too far right: right edge on the work area's", {1000, 100, 1200, 300}, 400, 100, 0, 880, 150},
      {"too far up", {100, -400, 300, -200}, 100, 100, 0, 150, 0},
      {"too low", {100, 900, 300, 1100}, 100, 300, 0, 150, 694},
      {"shift applied after the clamp", {0, 0, 300, 300}, 400, 100, 162, -162, 100},
      {"shift of a window that fits", {0, 0, 1280, 994}, 807, 820, 162, 75, 87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point p = App_CenteredPosition(work, c.reference, c.w, c.h, c.shift);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(CenteredPosition, WorkAreaNotAtTheOrigin) {
  // A task bar on the left or the top moves the work area's origin.
  const Rect work = {60, 30, 1280, 1024};
  const Point p = App_CenteredPosition(work, {0, 0, 200, 100}, 300, 200, 0);
  EXPECT_EQ(p.x, 60);
  EXPECT_EQ(p.y, 30);
}

TEST(DpiScaling, RoundsToTheNearestPixelAsMulDivDoes) {
  struct Case {
    int value, dpi, scaled;
  };
  const Case cases[] = {
      {860, 96, 860},   {25, 96, 25},     {-50, 96, -50},   // 100 %: untouched
      {25, 120, 31},    {170, 120, 213},  {807, 120, 1009}, // 31.25, 212.5, 1008.75
      {25, 144, 38},    {807, 144, 1211}, {15, 144, 23},    // halves go up
      {-25, 144, -38},  {-50, 144, -75},                    // and down below zero
      {807, 192, 1614}, {16, 72, 12},     {820, 0, 820},    // no DPI known: as given
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " at " << c.dpi);
    EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.scaled);
  }
}

TEST(DpiScaling, BackTo96DpiUndoesTheScalingAtEveryCommonDpi) {
  // The test flow asks whether the window is 560 wide in 96-DPI units; that
  // must hold at every scaling a user can pick, for every value in use.
  for (int dpi : {96, 120, 144, 168, 192, 240, 288})
    for (int value = -1000; value <= 2000; ++value)
      ASSERT_EQ(ScaleFromDpi(ScaleToDpi(value, dpi), dpi), value) << value << " at " << dpi;
}

TEST(DpiScaling, CompactSetByTheScreenHeightIn96DpiUnits) {
  struct Case {
    int screenHeight, dpi, mode4Height;
  };
  const Case cases[] = {
      {768, 96, 720},  {1152, 144, 720}, {960, 120, 720},  // 768 in 96-DPI units
      {768, 144, 820}, {1080, 144, 820}, {1536, 192, 720},
      {1151, 144, 820},  // 767.3: not 768
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenHeight << " at " << c.dpi);
    EXPECT_EQ(LayoutForScreen(c.screenHeight, c.dpi).testWindowHeight, c.mode4Height);
  }
}

TEST(DpiScaling, BoxesThatTouchAt96DpiStillTouch) {
  const Rect area = ScaleRect({25, 60, 525, 380}, 144);
  EXPECT_EQ(area.left, 38);
  EXPECT_EQ(area.top, 90);
  EXPECT_EQ(area.right, 788);
  EXPECT_EQ(area.bottom, 570);
  // The result rows lie one under the other, 20 pixels apart: scaling each
  // height on its own would make neighbours overlap or part by a pixel.
  for (int dpi : {96, 120, 144, 168, 192})
    for (int row = 0; row < 5; ++row) {
      const Rect upper = ScaleRect({575, 150 + 20 * row, 775, 170 + 20 * row}, dpi);
      const Rect lower = ScaleRect({575, 170 + 20 * row, 775, 190 + 20 * row}, dpi);
      EXPECT_EQ(upper.bottom, lower.top) << "row " << row << " at " << dpi;
    }
}

TEST(DpiScaling, ToolbarStripNeverStretched) {
  struct Case {
    int dpi, resource, width, height;
  };
  const Case cases[] = {
      {96, IDB_TOOLBAR, 16, 15},      {120, IDB_TOOLBAR, 16, 15},     {143, IDB_TOOLBAR, 16, 15},
      {144, IDB_TOOLBAR_144, 24, 23}, {168, IDB_TOOLBAR_144, 24, 23}, {191, IDB_TOOLBAR_144, 24, 23},
      {192, IDB_TOOLBAR_192, 32, 30}, {288, IDB_TOOLBAR_192, 32, 30}, {72, IDB_TOOLBAR, 16, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const ToolbarStrip strip = ToolbarStripFor(c.dpi);
    EXPECT_EQ(strip.resource, c.resource);
    EXPECT_EQ(strip.imageWidth, c.width);
    EXPECT_EQ(strip.imageHeight, c.height);
  }
}

}  // namespace
