// Application state of the trainer's window layer and the entry points of
// the main window: start-up, the window procedure, window placement and the
// toolbar switches.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "windows/online_win.h"
#include "base/geometry.h"
#include "windows/utils/wide_string.h"

// ---------------------------------------------------------------------------
// Application state: the main screen's windows and what lays them out, one
// instance (AppScreen) for the process, filled in by the main window's code
// at start-up (main_window_win.cpp) and read on the UI thread.

// The twelve result labels of the test screen (six captions, then six
// values); the test screen fills them in, the main window paints them
// transparently over the results panel.
constexpr int kResultLabelCount = 12;

struct MainScreenState {
  HINSTANCE AppInstance = nullptr;
  HWND MainWindow = nullptr;
  HWND Toolbar = nullptr;    // control IDC_TOOLBAR
  HWND StatusBar = nullptr;  // control IDC_STATUSBAR
  HFONT AppFont = nullptr;   // Arial 16, shared by the statistics window
  // The DPI of the main window. Every pixel value of the layout is given
  // for 96 DPI and placed at AppDpi; 96 until the main window exists.
  int AppDpi = kBaseDpi;
  int16_t ScreenWidth = 0;
  int16_t ScreenHeight = 0;
  int Mode4WindowHeight = kStartHeight;
  LayoutSet AppLayout = App_LayoutFor(0);  // the set chosen by ScreenHeight at start-up
  wchar_t AppTitle[200] = {};
  wchar_t AppClassName[200] = {};
  HACCEL AppAccelerators = nullptr;
  // The detailed statistics window and the Progress window, or null.
  // (Whether a test runs and whether its results are shown is the test
  // flow's AppTest.TestState.)
  HWND StatsWindow = nullptr;
  HWND ProgressWindow = nullptr;
  HWND Mode4ResultLabels[kResultLabelCount] = {};
};
extern MainScreenState AppScreen;

// The logo line in the toolbar and its state: online/online_win.h.

// ---------------------------------------------------------------------------
// Start-up and the message loop

// The body of the process entry: the folder's one-trainer lock (a second
// start brings the first forward and ends), App_StartUp, then
// App_RunMessageLoop.
// Returns the exit code.
int App_WinMain(HINSTANCE instance, int showCommand);
// Everything before the message loop: settings, keyboard layout, title,
// class, main window, accelerators. False when the main window could not be
// created.
bool App_StartUp(HINSTANCE instance, int showCommand);
// Runs the message loop until the quit message; returns its exit code.
int App_RunMessageLoop();
// One turn of the message loop for a message already taken from the queue:
// shortcut keys first, translated against MainWindow whatever window the
// message was meant for, then the ordinary translation and dispatch.
void App_TranslateAndDispatch(MSG& message);

// Registers the main window class; its result is not looked at.
ATOM App_RegisterClass(HINSTANCE instance);
// Creates the main window with its toolbar, status bar, menu and the screen
// of the saved mode; false when the main window could not be created.
BOOL App_InitInstance(HINSTANCE instance, int showCommand);
LRESULT CALLBACK App_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK App_ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Window placement

// Centres window over reference inside the desktop work area, then moves it
// shift pixels to the left.
void App_CenterWindow(HWND window, HWND reference, int shift);
// Where a window of that size stands when App_CenterWindow centres it: for
// a window made in its place rather than moved there.
POINT App_CenteredOn(HWND reference, int width, int height, int shift);
// Gives the test screen's main window its expanded (results shown) or
// compact size and centres it.
void App_ResizeMode4Window(bool expanded);
// Moves the logo line, when there is one, to base + LeftIndent in the
// toolbar, without repainting.
void App_PlaceLogoLink(int base);

// A 96-DPI pixel value at the main window's DPI.
inline int App_Px(int value) { return App_ScaleToDpi(value, AppScreen.AppDpi); }
// A 96-DPI box at the main window's DPI, as a RECT.
inline RECT App_PxRect(int left, int top, int right, int bottom) {
  const Rect r = App_ScaleRect({left, top, right, bottom}, AppScreen.AppDpi);
  return {r.left, r.top, r.right, r.bottom};
}
// WM_DPICHANGED of the main window: fonts, toolbar images, the screen's
// controls and the logo line at the new DPI, then the suggested rectangle.
void App_OnDpiChanged(int dpi, const RECT& suggested);

// ---------------------------------------------------------------------------
// Toolbar buttons (by command id) and their images

// The image a button shows, or -1 when the toolbar has no such button.
int App_GetButtonImage(int button);
void App_SetButtonImage(int button, int image);
// Enabled (TBSTATE_ENABLED) or greyed (TBSTATE_INDETERMINATE).
void App_SetButtonEnabled(int button, bool enabled);

// Menu items of the main window's menu, by command id.
void App_EnableMenuCommand(int command, bool enabled);
// Sets the text of a menu item, keeping its id.
void App_SetMenuCommandText(int command, const wchar_t* text);

