// Questions the Progress window answers, for the tests and the benchmark's
// driver, and the order of its tabs.
#pragma once

#include <windows.h>

#include "windows/progress_view_win.h"
#include "windows/progress_window_win.h"

// The number of tests the last paint of the Speed view plotted.
constexpr UINT KWM_PROGRESS_PLOTTED = WM_APP + 0x170;
// The number of History.csv rows skipped because they did not read.
constexpr UINT KWM_PROGRESS_SKIPPED = WM_APP + 0x171;
// wParam a character, lParam a RECT*: the client rectangle of the key that
// types it in the Keys view; FALSE when no key shown types it.
constexpr UINT KWM_PROGRESS_KEY_RECT = WM_APP + 0x172;
