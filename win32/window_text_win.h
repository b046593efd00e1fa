// The text of a window as the core reads it.
#pragma once

#include <windows.h>

#include <string>

// The text of a window, whole (none: empty).
std::u16string App_WindowText(HWND window);
