// What the installer's and uninstaller's tests share: the built programs,
// and reading back the shortcut, the registration and the record an
// installation leaves.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "win32/normal_folder_win.h"
#include "win32/wide_string_win.h"
#include "install/install_record.h"
#include "install/uninstall_plan.h"
#include "setup/folder_files_win.h"
#include "setup/registration_win.h"
#include "setup/setup_res.h"
#include "setup/setup_win.h"
#include "setup/shortcut_win.h"
#include "kw_config.h"

namespace kwsetuptest {

// A program of the build, by the path the build gave (a Unix one reached
// through drive Z: under Wine).
inline std::u16string BuiltProgram(const char* path) {
  std::u16string p = WidenAscii(path);
  if (!p.empty() && p[0] == u'/') {
    for (char16_t& c : p)
      if (c == u'/') c = u'\\';
    p = u"Z:" + p;
  }
  return p;
}

inline const wchar_t* UninstallKey() { return WStr(kUninstallKey); }

// No shortcut and no registration, whatever an earlier test left.
inline void ForgetShortcutAndRegistration() {
  const std::wstring shortcut = TrainerShortcutPath();
  DeleteFileW(shortcut.c_str());
  RemoveDirectoryW(FolderOf(shortcut).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, UninstallKey());
}

inline bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return NormalFolder(a) == NormalFolder(b);
}

inline void ExpectShortcutTo(const std::u16string& folder) {
  std::wstring target, working;
  ASSERT_TRUE(ReadShortcut(TrainerShortcutPath(), target, working))
      << NarrowAscii(U16(TrainerShortcutPath()));
  EXPECT_TRUE(SameFolder(target, Wide(folder) + L"\\KWP.exe")) << NarrowAscii(U16(target));
  EXPECT_TRUE(SameFolder(working, Wide(folder))) << NarrowAscii(U16(working));
  EXPECT_NE(TrainerShortcutPath().find(L"\\Programs\\Keywright\\Keywright.lnk"), std::wstring::npos);
}

inline bool Registered() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKey(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

inline DWORD RegisteredNumber(const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, UninstallKey(), name, RRF_RT_REG_DWORD, nullptr, &value, &size),
            ERROR_SUCCESS)
      << NarrowAscii(U16(name));
  return value;
}

inline std::string BytesOf(const std::u16string& path) {
  std::string bytes;
  App_ReadWholeFile(Wide(path), bytes);
  return bytes;
}

// The record of the installation in folder.
inline std::vector<RecordedFile> RecordOf(const std::u16string& folder) {
  std::vector<RecordedFile> files;
  EXPECT_TRUE(ParseInstallRecord(BytesOf(folder + u"\\" + kInstallRecordFile), files));
  return files;
}

inline void ExpectRegisteredAt(const std::u16string& folder) {
  const std::wstring f = Wide(folder);
  EXPECT_EQ(RegistrationText(L"DisplayName"), L"Keywright");
  EXPECT_EQ(RegistrationText(L"Publisher"), L"Orvane LLC");
  EXPECT_EQ(RegistrationText(L"DisplayVersion"), L"" KW_VERSION_DOTTED);
  EXPECT_EQ(RegistrationText(L"InstallLocation"), f);
  EXPECT_EQ(RegistrationText(L"DisplayIcon"), f + L"\\KWP.exe,0");
  EXPECT_EQ(RegistrationText(L"UninstallString"), L"\"" + f + L"\\Uninstall.exe\"");
  EXPECT_EQ(RegistrationText(L"QuietUninstallString"), L"\"" + f + L"\\Uninstall.exe\" /S");
  uint64_t bytes = 0;
  for (const RecordedFile& r : RecordOf(folder)) bytes += r.size;
  EXPECT_EQ(RegisteredNumber(L"EstimatedSize"), (bytes + 1023) / 1024);
}

// Every file in the folder but the record is in the record, as it is on
// disk, and the uninstaller is the built one.
inline void ExpectRecordMatchesTheFolder(const std::u16string& folder) {
  std::set<std::u16string> recorded;
  for (const RecordedFile& r : RecordOf(folder)) {
    uint64_t size = 0;
    std::string digest;
    ASSERT_TRUE(FileDigest(Wide(folder + u"\\" + r.path), size, digest)) << NarrowAscii(r.path);
    EXPECT_EQ(size, r.size) << NarrowAscii(r.path);
    EXPECT_EQ(digest, r.sha256) << NarrowAscii(r.path);
    recorded.insert(r.path);
  }
  EXPECT_EQ(recorded.count(u"KWP.exe"), 1u);
  EXPECT_EQ(recorded.count(u"Settings.xml"), 1u);
  EXPECT_EQ(recorded.count(kUninstallerFile), 1u);
  EXPECT_EQ(BytesOf(folder + u"\\" + kUninstallerFile), BytesOf(BuiltProgram(KW_UNINSTALLER_EXE)));
  // Nothing written that is not recorded.
  size_t files = 0;
  for (const std::u16string& path : FilesBelow(Wide(folder), 1000)) {
    if (path == kInstallRecordFile) continue;
    ++files;
    EXPECT_EQ(recorded.count(path), 1u) << NarrowAscii(path);
  }
  EXPECT_EQ(files, recorded.size());
}

// The installer's dialog from its real template, modeless, so that a test
// can work it.
inline HWND OpenSetupDialog() {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP), nullptr, SetupDlgProc, 0);
}

// Types the folder into the dialog, presses Install and closes it.
inline void InstallWithDialog(HWND dialog, const std::u16string& folder) {
  SetDlgItemTextW(dialog, IDC_DESTINATION, Wide(folder).c_str());
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_INSTALL, BN_CLICKED), 0);
  DestroyWindow(dialog);
}

// Moves the user's Documents folder, as redirection does, for the object's
// lifetime.
class MovedDocuments {
 public:
  explicit MovedDocuments(const std::wstring& folder) {
    RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, L"Personal", nullptr, &type_, reinterpret_cast<BYTE*>(old_), &size) ==
           ERROR_SUCCESS;
    oldSize_ = size;
    RegSetValueExW(key_, L"Personal", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  }
  ~MovedDocuments() {
    if (had_)
      RegSetValueExW(key_, L"Personal", 0, type_, reinterpret_cast<const BYTE*>(old_), oldSize_);
    else
      RegDeleteValueW(key_, L"Personal");
    RegCloseKey(key_);
  }
  MovedDocuments(const MovedDocuments&) = delete;
  MovedDocuments& operator=(const MovedDocuments&) = delete;

 private:
  static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  HKEY key_ = nullptr;
  bool had_ = false;
  DWORD type_ = REG_EXPAND_SZ;
  wchar_t old_[MAX_PATH] = L"";
  DWORD oldSize_ = 0;
};

}  // namespace kwsetuptest
