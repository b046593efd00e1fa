// The table of screens, one row per mode (windows/screens.def): which Screen
// class shows a mode and which Modes menu item asks for it. The frame
// switches from one screen to the next (MainFrame::ShowScreen). A new mode
// is a new Screen class and a row of the table (with its menu item and
// strings in the resources).
#pragma once

#include <memory>

class MainFrame;
class Screen;

struct ScreenRow {
  int mode;
  int menuCommand;  // the Modes menu item that builds the screen
  std::unique_ptr<Screen> (*make)(MainFrame& frame);
  // Whether the menu item is offered while another screen shows (none:
  // always).
  bool (*offered)(const MainFrame& frame);
};

// Every row, in the order of the table.
struct ScreenRows {
  const ScreenRow* first;
  const ScreenRow* last;
  const ScreenRow* begin() const { return first; }
  const ScreenRow* end() const { return last; }
};
ScreenRows App_ScreenRows();

// The row of a mode, or of a Modes menu item; null when there is none.
const ScreenRow* App_ScreenRow(int mode);
const ScreenRow* ScreenRowForCommand(int command);

// A new screen of mode for the frame, not built yet; null for a mode
// without a screen.
std::unique_ptr<Screen> MakeScreen(MainFrame& frame, int mode);
