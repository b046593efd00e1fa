// Application state of the trainer's window layer and the entry points of
// the main window.
#pragma once

#include <windows.h>

#include <string>

extern HINSTANCE AppInstance;
extern HWND MainWindow;
extern wchar_t AppTitle[200];
extern wchar_t AppClassName[200];

// Registers the main window class; its result is not looked at.
ATOM App_RegisterClass(HINSTANCE instance);
// Creates and shows the main window; false when it could not be created.
BOOL App_InitInstance(HINSTANCE instance, int showCommand);
LRESULT CALLBACK App_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The conversion of UTF-16 text between the core and Win32.
inline const wchar_t* WStr(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline std::u16string U16(const wchar_t* s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s));
}
