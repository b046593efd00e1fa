/*
 * Creates, reads and deletes a Start menu shell link for the trainer in a subfolder of the
 * Programs known folder. MenuFolder derives that subfolder, and the shortcut's path is always the
 * subfolder plus kShortcutName; when the known folder cannot be found, every path is empty and
 * each operation gives up. LinkObject holds the COM shell link together with its IPersistFile
 * view: CreateTrainerShortcut sets fields and then saves through the file view, while ReadShortcut
 * loads through the file view and then queries the link. RemoveTrainerShortcut reads a link before
 * deleting it. COM must already be initialised on the calling thread.
 */
#include "setup/shortcut_win.h"

#include <windows.h>
#include <knownfolders.h>
#include <objidl.h>
#include <shlobj.h>

#include "win32/normal_folder_win.h"
#include "setup/folder_files_win.h"
#include "setup/known_folder_win.h"

namespace {

const wchar_t kMenuFolder[] = L"Keywright";
const wchar_t kShortcutName[] = L"Keywright.lnk";

std::wstring MenuFolder() {
  const std::wstring programs = KnownFolder(FOLDERID_Programs);
  // An empty known-folder path stays empty rather than becoming a bare "\" plus kMenuFolder, so
  // callers can test for an unknown Start menu with empty().
  return programs.empty() ? programs : programs + L"\\" + kMenuFolder;
}

// A shell link object, released on every way out.
class LinkObject {
 public:
  LinkObject() {
    // If creation fails, link_ stays null and the IPersistFile query below is skipped.
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                     reinterpret_cast<void**>(&link_));
    if (link_) link_->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file_));
  }
  ~LinkObject() {
    if (file_) file_->Release();
    if (link_) link_->Release();
  }
  LinkObject(const LinkObject&) = delete;
  LinkObject& operator=(const LinkObject&) = delete;
  // Returns null unless both interfaces were obtained, so a caller's one null check on link() also
  // covers the later file() calls.
  IShellLinkW* link() { return file_ ? link_ : nullptr; }
  IPersistFile* file() { return file_; }

 private:
  IShellLinkW* link_ = nullptr;
  IPersistFile* file_ = nullptr;
};

}  // namespace

std::wstring TrainerShortcutPath() {
  const std::wstring folder = MenuFolder();
  return folder.empty() ? folder : folder + L"\\" + kShortcutName;
}

bool CreateTrainerShortcut(const std::wstring& installFolder) {
  const std::wstring folder = MenuFolder();
  if (folder.empty()) return false;
  // The result is ignored because an existing folder is expected; a folder that truly cannot be
  // made shows up as a failed Save below.
  CreateDirectoryW(folder.c_str(), nullptr);
  LinkObject shortcut;
  IShellLinkW* link = shortcut.link();
  if (!link) return false;
  const std::wstring trainer = installFolder + L"\\KWP.exe";
  // Only the target and working folder are required; the description and icon that follow are
  // cosmetic, so their results are not checked.
  if (FAILED(link->SetPath(trainer.c_str())) || FAILED(link->SetWorkingDirectory(installFolder.c_str())))
    return false;
  link->SetDescription(L"Keywright touch-typing trainer");
  link->SetIconLocation(trainer.c_str(), 0);
  // TRUE makes the saved path the object's current file.
  return SUCCEEDED(shortcut.file()->Save((folder + L"\\" + kShortcutName).c_str(), TRUE));
}

bool ReadShortcut(const std::wstring& path, std::wstring& target, std::wstring& workingFolder) {
  LinkObject shortcut;
  IShellLinkW* link = shortcut.link();
  if (!link || FAILED(shortcut.file()->Load(path.c_str(), STGM_READ))) return false;
  wchar_t text[MAX_PATH] = L"";
  // SLGP_RAWPATH returns the target as stored, without expanding environment variables.
  if (FAILED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) return false;
  target = text;
  // The buffer is cleared so that a working folder that writes nothing yields an empty string
  // instead of leftovers from the target.
  text[0] = L'\0';
  if (FAILED(link->GetWorkingDirectory(text, MAX_PATH))) return false;
  workingFolder = text;
  return true;
}

void RemoveTrainerShortcut(const std::wstring& installFolder) {
  const std::wstring path = TrainerShortcutPath();
  std::wstring target, working;
  if (path.empty() || !ReadShortcut(path, target, working)) return;
  // Both sides go through NormalFolder, so they are compared in the same form. A link another
  // installation has overwritten points elsewhere and is kept.
  if (NormalFolder(FolderOf(target)) != NormalFolder(installFolder)) return;
  DeleteFileW(path.c_str());
  // RemoveDirectoryW fails on a folder that still holds other entries, so this removes the menu
  // folder only when nothing else is in it.
  RemoveDirectoryW(MenuFolder().c_str());  // only when empty
}
