// The work that the main window's commands hand to other parts of the
// trainer: the mode screens, the test screen's window side, the statistics
// window, the report, help and web links, and the logo line.
#pragma once

#include <windows.h>

// Mode screens.
void OnMenuMode12(int mode);  // word-list screen of mode 1 or 2
void OnMenuMode3();           // custom-words screen
void OnMenuMode4();           // test screen
// WM_NOTIFY of the main window while the mode is 3; its result is returned.
LRESULT Mode3_OnListNotify(LPARAM notification);

// Test mode.
void OnMenuOpen();             // File > Open: choose and load a sample text
void OnTestStartStop();        // the Start/Stop Test command (402, 4011, F6)
void OnTestClearArea();        // Clear Test Area (404, 4013, F7) in the test mode
HWND OnOpenDetailedStats();    // opens the statistics window (StatsWindow), or null
void OnMenuHtmlReport();       // writes and opens the report

// Help, web links and the logo line: App_OpenHelpPage, App_OpenWebSite,
// App_OpenPrimarySite and App_LogoStartUp.
#include "windows/online_win.h"
