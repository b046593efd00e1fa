// The path of one of the shell's known folders for the current user (the
// Documents folder, the Start menu's programs), wherever the user or their
// organisation has moved it; empty when the shell cannot tell.
#pragma once

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

std::wstring KnownFolder(REFKNOWNFOLDERID folder);
