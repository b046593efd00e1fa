// The per-user uninstall registration (HKEY_CURRENT_USER, so no
// administrator rights): written by the installer, removed by the
// uninstaller when it names the installation being removed.
#pragma once

#include <cstdint>
#include <string>

bool WriteUninstallRegistration(const std::wstring& installFolder, uint64_t installedBytes);
// A text value of the registration; empty when the key or value is missing.
std::wstring RegistrationText(const wchar_t* name);
// Removes the key if its InstallLocation is installFolder; a missing key or
// another installation's is left as it is.
void RemoveUninstallRegistration(const std::wstring& installFolder);
