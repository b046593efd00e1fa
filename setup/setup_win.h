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

// What the installer asks of the desktop: its questions and messages, and
// the shell's "open" of a folder or web page. Tests answer instead of a person.
class SetupDesktop {
 public:
  virtual ~SetupDesktop() = default;
  virtual int Ask(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) = 0;
  virtual void Open(const wchar_t* file, const wchar_t* parameters) = 0;
};
// The desktop in service; App_SetSetupDesktop(nullptr) puts the system's back.
SetupDesktop& App_SetupDesktop();
void App_SetSetupDesktop(SetupDesktop* desktop);

// The maker's web site that the link opens.
extern const wchar_t kMakerSiteUrl[];
