/*
 * Routes the setup's questions and shell opens through a replaceable SetupDesktop.
 * SystemSetupDesktop hands them to MessageBoxW and ShellExecuteW, and App_SetSetupDesktop swaps in
 * another, with null putting the system one back.
 */
#include "setup/setup_desktop_win.h"

#include <shellapi.h>

namespace {

class SystemSetupDesktop : public SetupDesktop {
 public:
  int Ask(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override {
    return MessageBoxW(owner, text, caption, type);
  }
  void Open(const wchar_t* file, const wchar_t* parameters) override {
    ShellExecuteW(nullptr, L"open", file, parameters, nullptr, SW_SHOWNORMAL);
  }
};

SystemSetupDesktop g_systemDesktop;
SetupDesktop* g_desktop = &g_systemDesktop;

}  // namespace

SetupDesktop& App_SetupDesktop() { return *g_desktop; }
void App_SetSetupDesktop(SetupDesktop* desktop) { g_desktop = desktop ? desktop : &g_systemDesktop; }
