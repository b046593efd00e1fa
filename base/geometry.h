// Window geometry of the trainer that does not need the window system: the
// two layout sets, the start-up size and position of the main window, the
// centring rule of App_CenterWindow, and the scaling of all of it to the
// display's DPI.
#pragma once

struct LayoutSet {
  int testWindowHeight;  // main window height of the compact test screen
  // Custom-words screen: upper area (typing) and lower area (list view).
  int customUpperTop, customUpperBottom, customLowerTop, customLowerBottom;
  // Test screen: upper area (typing) and lower area (sample box).
  int testUpperTop, testUpperBottom, testLowerTop, testLowerBottom;
  // Detailed statistics window, docked at the main window's right edge.
  int statsOffset;       // below the main window's top edge
  int statsWidth;
  int statsBottom;       // statsBottom - statsOffset is the window's height
  int statsListHeight;   // height of its word list
  int statsButtonsTop;   // top of its buttons
};

// Every area of the two mode screens spans this range horizontally.
constexpr int kAreaLeft = 25;
constexpr int kAreaRight = 525;

// The screen height that selects the compact set; any other height, lower
// or higher, selects the normal one.
constexpr int kCompactScreenHeight = 768;

const LayoutSet& LayoutFor(int screenHeight);

// Every pixel value of the layout is given for 96 DPI (100 % scaling) and
// scaled to the DPI of the window that shows it.
constexpr int kBaseDpi = 96;
// value * dpi / 96, rounded to the nearest pixel (halves away from zero, as
// MulDiv does); the value itself at 96 DPI, and for a dpi of 0 or less.
int ScaleToDpi(int value, int dpi);
// The inverse: pixels at dpi in 96-DPI units. For dpi >= 96 it undoes
// ScaleToDpi exactly.
int ScaleFromDpi(int pixels, int dpi);
// The set for a screen of screenHeight pixels at dpi: the 768-pixel rule
// compares the height in 96-DPI units (1152 pixels at 150 %).
const LayoutSet& LayoutForScreen(int screenHeight, int dpi);

// The toolbar strip to load at a DPI: the largest one drawn for that DPI or
// a lower one, so that no image is ever shown larger than it was drawn;
// bitmap 300 below 144 DPI.
struct ToolbarStrip {
  int resource;
  int imageWidth, imageHeight;
};
ToolbarStrip ToolbarStripFor(int dpi);

// The main window's height at start-up, whatever the screen (each screen
// gives its width).
constexpr int kStartHeight = 820;

// Main window widths of the test screen (the widened one in English; see
// ResultsLayout).
constexpr int kTestCompactWidth = 560;
constexpr int kTestExpandedWidth = 807;

struct Rect {
  int left, top, right, bottom;
};
struct Point {
  int x, y;
};

// The results of a test beside the test screen: six rows of a caption and
// its value, one row every kResultRowHeight pixels from kResultRowTop, on
// a rounded panel; the main window widens to show them. Where the values
// start follows the longest caption of the language: English keeps its
// 125 pixels for a caption, the French and Russian captions need more.
constexpr int kResultRowTop = 150;
constexpr int kResultRowHeight = 20;
constexpr int kResultLabelWidth = 200;
struct ResultsLayout {
  int captionX;     // left of the captions
  int valueX;       // left of the values
  Rect panel;       // the rounded panel behind them
  int windowWidth;  // the widened main window
};
// The layout for a language; English for any value that is not one.
const ResultsLayout& ResultsLayoutFor(int language);

// A box at dpi: each edge scaled, so that boxes that touch or keep a gap at
// 96 DPI still do.
Rect ScaleRect(const Rect& box, int dpi);

// Centres a box of the given size on the screen; division truncates toward
// zero, so on a screen smaller than the box the position is negative.
Point App_StartPosition(int screenWidth, int screenHeight, int width, int height);

// Centres a box over reference, keeps it inside work, then moves it shift
// pixels to the left (after the clamp, so the shift may leave the work area).
Point App_CenteredPosition(const Rect& work, const Rect& reference, int width, int height,
                           int shift);
