// InitCommonControlsEx with comctl32 loaded at the first call. The main
// window shows before its toolbar is made, so the common controls (and the
// theme they bring) load after it is on the screen. FALSE when the library
// is missing; version 6 comes from the program's manifest either way.
#pragma once

#include <windows.h>
#include <commctrl.h>

BOOL App_InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);
