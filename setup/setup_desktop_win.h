// What the installer and the uninstaller ask of the desktop: their
// questions and messages, and the shell's "open" of a folder or web page.
// Tests answer instead of a person.
#pragma once

#include <windows.h>

class SetupDesktop {
 public:
  virtual ~SetupDesktop() = default;
  virtual int Ask(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) = 0;
  virtual void Open(const wchar_t* file, const wchar_t* parameters) = 0;
};
// The desktop in service; App_SetSetupDesktop(nullptr) puts the system's back.
SetupDesktop& App_SetupDesktop();
void App_SetSetupDesktop(SetupDesktop* desktop);
