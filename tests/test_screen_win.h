// The test screen of mode 4 on the real main window: its controls, the
// TestWindow the test flow works through, the File/Open dialog and the hint
// dialog that follows a completed test.
#pragma once

#include <windows.h>

#include "tests/test_window.h"

// The test flow's window effects, carried out on the main window's
// controls, toolbar and menu.
TestWindow& Mode4_Window();

// Hint dialog 505, offered after a completed test.
INT_PTR CALLBACK Mode4_StatsHintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
