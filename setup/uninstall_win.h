// The uninstaller, Uninstall.exe in the installation folder: Settings > Apps
// starts it (UninstallString), scripts start it with /S
// (QuietUninstallString).
//
// A running program cannot delete its own file, so the uninstaller started
// from the folder it removes hands over to a copy of itself in the
// temporary folder and waits for that copy's exit code; the copy removes
// the uninstaller and the then empty folder as soon as the original has
// ended. (The copy stays in the temporary folder.)
#pragma once

#include <windows.h>

#include <string>

#include "install/uninstall_plan.h"

// Runs the uninstaller for a command line; returns the exit code.
int UninstallMain(HINSTANCE instance, const std::u16string& commandLine);

// The installation folder as the uninstaller sees it. With a parent to
// wait for, the uninstaller's own file and the folder are removed only once
// the parent has ended (FinishAfter).
class FolderUninstallTarget : public UninstallTarget {
 public:
  explicit FolderUninstallTarget(const std::wstring& folder, bool deferUninstaller = false)
      : folder_(folder), defer_(deferUninstaller) {}
  bool ReadRecord(std::string& bytes) override;
  bool WriteRecord(const std::string& bytes) override;
  bool DeleteRecord() override;
  bool Digest(const std::u16string& path, uint64_t& size, std::string& sha256) override;
  bool Exists(const std::u16string& path) override;
  bool RemoveFile(const std::u16string& path) override;
  bool RemoveFolder(const std::u16string& path) override;
  void RemoveShortcut() override;
  void RemoveRegistration() override;
  std::vector<std::u16string> FilesLeft(size_t limit) override;
  // Waits for parent to end, then removes what was left for then.
  void FinishAfter(HANDLE parent);

 private:
  std::wstring Path(const std::u16string& relative) const;
  std::wstring folder_;
  bool defer_;
  bool uninstallerPending_ = false;
  bool folderPending_ = false;
};

// The uninstall of folder in this process: the checks, the question (not
// when silent), the removal and the report. The exit code goes to result
// (a pipe; may be null) before the report is shown. Returns the exit code.
int UninstallFolder(const std::wstring& folder, bool silent, FolderUninstallTarget& target,
                        HANDLE result = nullptr);
