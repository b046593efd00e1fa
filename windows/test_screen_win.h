// The test screen of mode 4 on the real main window: its controls, the
// TestWindow the test flow works through and the File/Open dialog.
#pragma once

#include <windows.h>

#include "typingtest/test_window.h"

// The test flow's window effects, carried out on the main window's
// controls, toolbar and menu.
TestWindow& Mode4_Window();
