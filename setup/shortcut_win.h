// The trainer's shortcut in the user's Start menu, Keywright.lnk in a
// Keywright folder of its programs: KWP.exe, starting in the installation
// folder. Made by the installer, removed by the uninstaller when it leads
// to the installation being removed. COM must be initialised on the thread.
#pragma once

#include <string>

// The shortcut's path; empty when the Start menu folder is unknown.
std::wstring TrainerShortcutPath();
bool CreateTrainerShortcut(const std::wstring& installFolder);
// The target and working folder a shortcut file names; false when it
// cannot be read as a shortcut.
bool ReadShortcut(const std::wstring& path, std::wstring& target, std::wstring& workingFolder);
// Removes the shortcut (and its Keywright folder when that is left empty)
// if it starts the trainer of installFolder. A missing, unreadable or
// someone else's shortcut is left as it is.
void RemoveTrainerShortcut(const std::wstring& installFolder);
