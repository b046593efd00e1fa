// The table of screens, one row per mode, and the switch from the screen
// shown to the screen of a mode. A new mode is a new Screen class and a row
// of the table (with its menu item and strings in the resources).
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

// The row of a mode, or of a Modes menu item; null when there is none.
const ScreenRow* App_ScreenRow(int mode);
const ScreenRow* App_ScreenRowForCommand(int command);

// Builds the screen of mode in place of the screen shown: the logo line to
// the screen's place, the Modes items (the screen's own greyed) and the
// screen's commands, the old screen destroyed, the mode set, the window
// sized, the controls made and filled, the texts of the language, the
// window centred and the typing area focused. False (nothing changed) for
// a mode without a screen.
bool App_ShowScreen(MainFrame& frame, int mode);
