// One spelling of a folder, so that two paths to the same folder compare
// equal: the trainer's lock, the uninstaller and the shortcut and
// registration it removes all key on it.
#pragma once

#include <windows.h>

#include <string>

// The folder as one key: full path, long names, upper case, no trailing
// backslash (a drive root keeps its own).
std::wstring NormalFolder(const std::wstring& folder);
