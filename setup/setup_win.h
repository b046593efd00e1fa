// The installer's window side: the setup dialog and the writer of the
// payload resources.
#pragma once

#include <windows.h>

#include <string>

#include "install/install_plan.h"

// Exit codes of an unattended install.
enum SetupExitCode {
  SetupComplete = 0,
  SetupIncomplete = 1,
  SetupDestinationFailed = 2,
  SetupBadCommandLine = 3,
};

// Runs the installer for a command line: the dialog, or an unattended
// install with /S. Returns the process exit code.
int SetupMain(HINSTANCE instance, const std::u16string& commandLine);

// The user's Documents folder as the shell knows it (it may have been
// moved, to a synced folder say), then "\KWP"; "%userprofile%\My
// Documents\KWP" when the shell cannot tell.
std::u16string DefaultDestination();

// Writes payload resources of module to files; messages only when not silent.
class ResourceInstallTarget : public InstallTarget {
 public:
  ResourceInstallTarget(HMODULE module, HWND owner, bool silent)
      : module_(module), owner_(owner), silent_(silent) {}
  bool MakeFolder(const std::u16string& path) override;
  WriteOutcome WritePayload(int resource, const std::u16string& path) override;
  bool WriteSettings(const std::u16string& path, const std::string& bytes) override;
  void ReportPayloadProblem(const char16_t* text) override;
  bool Digest(const std::u16string& path, uint64_t& size, std::string& sha256) override;
  bool ReadRecord(const std::u16string& path, std::string& bytes) override;
  bool WriteRecord(const std::u16string& path, const std::string& bytes) override;
  bool AddShortcut(const std::u16string& folder) override;
  bool Register(const std::u16string& folder, uint64_t installedBytes) override;

 private:
  HMODULE module_;
  HWND owner_;
  bool silent_;
};

INT_PTR CALLBACK SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);


// The maker's web site that the link opens.
extern const wchar_t kMakerSiteUrl[];
