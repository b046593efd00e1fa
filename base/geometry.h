// Window geometry of the trainer that does not need the window system: the
// two layout sets, the start-up size and position of the main window, and
// the centring rule of App_CenterWindow.
#pragma once

struct LayoutSet {
  int mode4WindowHeight;  // main window height of the compact test screen
  // Custom-words screen: upper area (typing) and lower area (list view).
  int mode3UpperTop, mode3UpperBottom, mode3LowerTop, mode3LowerBottom;
  // Test screen: upper area (typing) and lower area (sample box).
  int mode4UpperTop, mode4UpperBottom, mode4LowerTop, mode4LowerBottom;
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

const LayoutSet& App_LayoutFor(int screenHeight);

// The main window at start-up: its width depends on the mode, its height
// never does.
constexpr int kStartHeight = 820;
int App_StartWidth(int mode);

// Main window widths of the test screen.
constexpr int kMode4CompactWidth = 560;
constexpr int kMode4ExpandedWidth = 807;

struct Rect {
  int left, top, right, bottom;
};
struct Point {
  int x, y;
};

// Centres a box of the given size on the screen; division truncates toward
// zero, so on a screen smaller than the box the position is negative.
Point App_StartPosition(int screenWidth, int screenHeight, int width, int height);

// Centres a box over reference, keeps it inside work, then moves it shift
// pixels to the left (after the clamp, so the shift may leave the work area).
Point App_CenteredPosition(const Rect& work, const Rect& reference, int width, int height,
                           int shift);
