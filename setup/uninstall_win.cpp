/*
 * Runs the uninstall. UninstallMain reads the command line; if the program runs from the very
 * folder it must remove, HandOver copies the executable to the temporary folder, starts the copy
 * with an inheritable pipe end and a waitable handle to this process, and returns whatever code
 * the copy writes into the pipe. Otherwise, and always in the copy, UninstallFolder checks for a
 * running trainer, may ask about the learner's files, and drives App_Uninstall through
 * FolderUninstallTarget, which maps relative paths onto the folder. With a parent to wait for, the
 * target postpones its own uninstaller file and the emptied folder until FinishAfter sees the
 * parent end.
 */
#include "setup/uninstall_win.h"

#include <objbase.h>

#include <vector>

#include "win32/desktop_win.h"
#include "win32/normal_folder_win.h"
#include "win32/trainer_instance_win.h"
#include "win32/wide_string_win.h"
#include "install/install_plan.h"
#include "install/install_record.h"
#include "setup/folder_files_win.h"
#include "setup/registration_win.h"
#include "setup/shortcut_win.h"

namespace {

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Writes the code as one 4-byte DWORD, which is exactly what HandOver reads, then closes the pipe
// so it is used at most once. A null handle means no parent is listening.
void SendExitCode(HANDLE result, int code) {
  if (!result) return;
  const DWORD value = static_cast<DWORD>(code);
  DWORD written = 0;
  WriteFile(result, &value, sizeof value, &written, nullptr);
  CloseHandle(result);
}

int Tell(bool silent, const std::u16string& text, UINT type, HANDLE result, int code) {
  // The code is sent before the message box, so the waiting parent can finish while the report is
  // still on screen.
  SendExitCode(result, code);
  if (!silent) App_MessageBox(nullptr, WStr(text), WStr(kUninstallCaption), type);
  return code;
}

}  // namespace

std::wstring FolderUninstallTarget::Path(const std::u16string& relative) const {
  // An empty relative path stands for the installation folder itself, as RemoveFolder passes it
  // for the root.
  return relative.empty() ? folder_ : Wide(JoinPath(U16(folder_), relative));
}

bool FolderUninstallTarget::ReadRecord(std::string& bytes) {
  return App_ReadWholeFile(Path(kInstallRecordFile), bytes);
}

bool FolderUninstallTarget::WriteRecord(const std::string& bytes) {
  return WriteWholeFile(Path(kInstallRecordFile), bytes.data(), static_cast<DWORD>(bytes.size()));
}

bool FolderUninstallTarget::DeleteRecord() { return DeleteFileW(Path(kInstallRecordFile).c_str()) != 0; }

bool FolderUninstallTarget::Digest(const std::u16string& path, uint64_t& size, std::string& sha256) {
  return FileDigest(Path(path), size, sha256);
}

bool FolderUninstallTarget::Exists(const std::u16string& path) { return IsFile(Path(path)); }

bool FolderUninstallTarget::RemoveFile(const std::u16string& path) {
  // In the copy, the original Uninstall.exe is still the running parent's file, so it is only
  // marked and reported as removed; FinishAfter deletes it later.
  if (defer_ && SameRelativePath(path, kUninstallerFile)) {
    uninstallerPending_ = true;
    return true;
  }
  return DeleteFileW(Path(path).c_str()) != 0;
}

bool FolderUninstallTarget::RemoveFolder(const std::u16string& path) {
  if (path.empty() && uninstallerPending_) {
    // Empty but for the uninstaller, which goes once the parent has ended.
    const std::vector<std::u16string> files = FilesBelow(folder_, 2);
    // Success is claimed only when that single file is the pending uninstaller; folderPending_
    // then lets FinishAfter remove the folder.
    folderPending_ = files.size() == 1 && SameRelativePath(files[0], kUninstallerFile);
    return folderPending_;
  }
  return RemoveDirectoryW(Path(path).c_str()) != 0;
}

void FolderUninstallTarget::RemoveShortcut() { RemoveTrainerShortcut(folder_); }

void FolderUninstallTarget::RemoveRegistration() { RemoveUninstallRegistration(folder_); }

std::vector<std::u16string> FolderUninstallTarget::FilesLeft(size_t limit) {
  std::vector<std::u16string> left;
  // One extra entry is requested so that skipping the pending uninstaller can still fill the
  // limit. For example, with limit 3 and files A, Uninstall.exe, B, C, all four come back and A,
  // B, C are kept.
  for (const std::u16string& f : FilesBelow(folder_, limit + 1))
    if (!(uninstallerPending_ && SameRelativePath(f, kUninstallerFile)) && left.size() < limit)
      left.push_back(f);
  return left;
}

void FolderUninstallTarget::FinishAfter(HANDLE parent) {
  if (!uninstallerPending_) return;
  // The wait lasts at most 60 s, and the steps below run even after a timeout.
  if (parent) WaitForSingleObject(parent, 60000);
  // The system lets go of a program's file a moment after its process ends.
  const std::wstring uninstaller = Path(kUninstallerFile);
  // Up to 100 tries, 50 ms apart (about 5 s in all). The loop stops as soon as the delete succeeds
  // or the file is gone by other means.
  for (int attempt = 0; attempt < 100 && !DeleteFileW(uninstaller.c_str()) && IsFile(uninstaller); ++attempt)
    Sleep(50);
  // RemoveDirectoryW still fails if anything else has appeared in the folder since.
  if (folderPending_) RemoveDirectoryW(folder_.c_str());
}

int UninstallFolder(const std::wstring& folder, bool silent, FolderUninstallTarget& target, HANDLE result) {
  const std::u16string shown = U16(folder);
  if (TrainerRunsIn(folder))
    return Tell(silent, TrainerRunningMessage(shown), MB_OK | MB_ICONWARNING, result, UninstallTrainerRunning);
  UninstallOptions options;
  std::string record;
  // The question is asked only when the run is interactive and an install record can be read.
  // Silent runs, and folders without a record, go ahead with default UninstallOptions.
  if (!silent && target.ReadRecord(record)) {
    const int answer = App_MessageBox(nullptr, WStr(UninstallQuestion(shown)), WStr(kUninstallCaption),
                                      MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    // Cancel, or any answer other than Yes or No, removes nothing; the code still reaches the
    // parent.
    if (answer != IDYES && answer != IDNO) {
      SendExitCode(result, UninstallCancelled);
      return UninstallCancelled;
    }
    options.removeLearnerFiles = answer == IDYES;
  }
  const UninstallReport report = App_Uninstall(options, target);
  // Both a full removal and one that knowingly kept files count as success for the icon.
  const UINT icon = report.status == UninstallStatus::Removed || report.status == UninstallStatus::FilesLeft
                        ? MB_ICONINFORMATION
                        : MB_ICONWARNING;
  return Tell(silent, UninstallMessage(shown, report), MB_OK | icon, result,
              App_UninstallExitCode(report.status));
}

namespace {

std::wstring ModulePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    // When the buffer is too small, GetModuleFileNameW truncates and returns the buffer size, so
    // got equal to the size means retry with double the room: 260, then 520, then 1040 characters.
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return std::wstring();
    if (got < path.size()) return std::wstring(path.data(), got);
    path.resize(path.size() * 2);
  }
}

std::wstring TempFolder() {
  wchar_t temp[MAX_PATH + 1] = L"";
  const DWORD got = GetTempPathW(MAX_PATH + 1, temp);
  // A result above MAX_PATH is the size that would have been needed and counts as failure.
  // Trailing backslashes are trimmed so that later joins add exactly one.
  if (got == 0 || got > MAX_PATH) return std::wstring();
  std::wstring folder = temp;
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

// Starts a copy of this program in the temporary folder on folder, and
// returns its exit code; -1 when the copy could not be made or started.
int HandOver(const std::wstring& self, const std::wstring& folder, bool silent) {
  const std::wstring temp = TempFolder();
  if (temp.empty()) return -1;
  // The process id keeps concurrent uninstallers from sharing one copy; FALSE lets a leftover file
  // of the same name be overwritten.
  const std::wstring copy = temp + L"\\Keywright-uninstall-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  if (!CopyFileW(self.c_str(), copy.c_str(), FALSE)) return -1;

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr, me = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
  // Only the write end goes to the copy. Together with closing this process's write end after the
  // start, this means the copy's exit ends the pipe, so ReadFile returns instead of blocking
  // forever.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  // GetCurrentProcess gives a pseudo-handle that means nothing in another process, so a real,
  // inheritable handle limited to SYNCHRONIZE is made for the copy to wait on.
  DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &me, SYNCHRONIZE, TRUE, 0);

  // Inherited handles keep their values in the child, so passing them as numbers in /PARENT and
  // /RESULT is enough. /D is quoted because folders may contain spaces.
  std::wstring line = L"\"" + copy + L"\"" + (silent ? L" /S" : L"") + L" \"/D=" + folder + L"\" /PARENT=" +
                      std::to_wstring(reinterpret_cast<uintptr_t>(me)) + L" /RESULT=" +
                      std::to_wstring(reinterpret_cast<uintptr_t>(writeEnd));
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // Its questions come to the front as this program's would.
  AllowSetForegroundWindow(ASFW_ANY);
  // Started in the temporary folder: a program's current folder cannot be
  // removed.
  const BOOL started = CreateProcessW(copy.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, temp.c_str(),
                                      &si, &pi);
  CloseHandle(writeEnd);
  if (me) CloseHandle(me);
  if (!started) {
    CloseHandle(readEnd);
    DeleteFileW(copy.c_str());
    return -1;
  }
  // Only the process handle is used, so the thread handle is closed at once.
  CloseHandle(pi.hThread);
  DWORD code = 0, got = 0;
  // The copy sends its exit code before its last steps, which wait for this
  // process to end; a copy that ends without one has not finished.
  const bool answered = ReadFile(readEnd, &code, sizeof code, &got, nullptr) && got == sizeof code;
  CloseHandle(readEnd);
  CloseHandle(pi.hProcess);
  // A failed or short read means the copy ended without sending a code.
  return answered ? static_cast<int>(code) : UninstallIncomplete;
}

}  // namespace

int UninstallMain(HINSTANCE, const std::u16string& commandLine) {
  const UninstallCommandLine options = ParseUninstallCommandLine(commandLine);
  // A bad command line returns before COM is initialised or anything is touched.
  if (!options.valid) return UninstallBadCommandLine;
  const std::wstring self = ModulePath();
  // Without /D, the folder being removed is the one holding this executable.
  const std::wstring folder = options.folder.empty() ? FolderOf(self) : Wide(options.folder);
  if (folder.empty()) return UninstallBadCommandLine;

  // The handle numbers come from the parent's command line; zero means none.
  HANDLE parent = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(options.parent));
  HANDLE result = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(options.result));
  CoInitialize(nullptr);  // the shortcut is a shell object
  int code = -1;
  // Hand over only when this is not already a copy (a copy always has /RESULT) and the program
  // runs from the folder it removes; otherwise code stays -1.
  if (!options.result && NormalFolder(FolderOf(self)) == NormalFolder(folder))
    code = HandOver(self, folder, options.silent);
  if (code < 0) {
    // The copy itself, an uninstaller run on another folder, or one that
    // could not hand over (it then cannot remove its own file).
    FolderUninstallTarget target(folder, parent != nullptr);
    code = UninstallFolder(folder, options.silent, target, result);
    // This runs after UninstallFolder has already sent the code, so the parent can exit and
    // release its file while this waits.
    target.FinishAfter(parent);
    if (parent) {
      CloseHandle(parent);
      // The copy in the temporary folder goes at the next start of Windows
      // where the system allows it.
      MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
  }
  // Pairs with the CoInitialize above on every path that reaches it.
  CoUninitialize();
  return code;
}
