// Commands whose work lives with parts of the trainer that are not in yet.
// Each body here does nothing, so that the menus, shortcut keys and toolbar
// already reach the right place.
#include "shell/commands_win.h"

void OnMenuMode12(int) {
  // Filled in with the mode screens.
}

void OnMenuMode3() {
  // Filled in with the mode screens.
}

void OnMenuMode4() {
  // Filled in with the test screen.
}

LRESULT Mode3_OnListNotify(LPARAM) {
  // Filled in with the custom-words screen.
  return 0;
}

void OnMenuOpen() {
  // Filled in with the test screen (Mode4_OpenSampleTest over its window).
}

void OnTestStartStop() {
  // Filled in with the test screen (Mode4_StartStopTest over its window).
}

HWND OnOpenDetailedStats() {
  // Filled in with the detailed statistics window.
  return nullptr;
}

void OnMenuHtmlReport() {
  // Filled in with the test screen (Mode4_CreateHtmlReport over its window).
}
