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
int App_SetupMain(HINSTANCE instance, const std::u16string& commandLine);

// "%userprofile%\My Documents\KWP".
std::u16string App_DefaultDestination();

// Writes payload resources of module to files; messages only when not silent.
class ResourceInstallTarget : public InstallTarget {
 public:
  ResourceInstallTarget(HMODULE module, HWND owner, bool silent)
      : module_(module), owner_(owner), silent_(silent) {}
  bool MakeFolder(const std::u16string& path) override;
  WriteOutcome WritePayload(int resource, const std::u16string& path) override;
  bool WriteSettings(const std::u16string& path, const std::string& bytes) override;
  void ReportPayloadProblem(const char16_t* text) override;

 private:
  HMODULE module_;
  HWND owner_;
  bool silent_;
};

INT_PTR CALLBACK App_SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The finish question; tests answer it instead of a person.
extern int (*g_SetupAsk)(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
// Opens a folder or web page through the shell; tests record instead.
extern void (*g_SetupOpen)(const wchar_t* file, const wchar_t* parameters);

// The maker's web site that the link opens.
extern const wchar_t kMakerSiteUrl[];
