/*
 * Writes, reads and removes the per-user uninstall key named by kUninstallKey under
 * HKEY_CURRENT_USER. WriteUninstallRegistration stores each value that App_UninstallRegistration
 * lists for the folder and byte count, with numbers as REG_DWORD and text as REG_SZ.
 * RegistrationText reads one string value by asking first for its size and then for its data.
 * RemoveUninstallRegistration uses it to delete the key only when the InstallLocation it holds
 * matches the folder, with NormalFolder applied to both.
 */
#include "setup/registration_win.h"

#include <windows.h>

#include <vector>

#include "win32/normal_folder_win.h"
#include "win32/wide_string_win.h"
#include "install/uninstall_plan.h"

namespace {

const wchar_t* KeyName() { return WStr(kUninstallKey); }

}  // namespace

bool WriteUninstallRegistration(const std::wstring& installFolder, uint64_t installedBytes) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyName(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const std::u16string folder = U16(installFolder);
  bool ok = true;
  for (const RegistryValue& v : App_UninstallRegistration(folder, installedBytes)) {
    const wchar_t* name = WStr(v.name);
    LONG result;
    if (v.isNumber) {
      const DWORD number = v.number;
      result = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else {
      // The size counts the terminating null, so 4 characters take (4 + 1) * 2 = 10 bytes.
      result = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                              static_cast<DWORD>((v.text.size() + 1) * sizeof(char16_t)));
    }
    // A failed value does not stop the loop: the others are still written, and the result is
    // false.
    ok = ok && result == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

std::wstring RegistrationText(const wchar_t* name) {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, KeyName(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::wstring();
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, 0);
  if (RegGetValueW(HKEY_CURRENT_USER, KeyName(), name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
      ERROR_SUCCESS)
    return std::wstring();
  return text.data();
}

void RemoveUninstallRegistration(const std::wstring& installFolder) {
  const std::wstring location = RegistrationText(L"InstallLocation");
  if (location.empty() || NormalFolder(location) != NormalFolder(installFolder)) return;
  RegDeleteKeyW(HKEY_CURRENT_USER, KeyName());
}
