// The frame of the trainer: the main window with its toolbar, status bar,
// menu and logo line, which shows one screen at a time (windows/screen_win.h)
// for the trainer it was made for. The frame keeps its own state only; the
// screen keeps its controls, and the trainer its settings and sessions.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/geometry.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "typingtest/test_window.h"
#include "windows/logo_line_win.h"
#include "win32/center_window_win.h"

struct Trainer;
class Screen;

// The system's clock and error tone as the judges and the test use them, or
// those of a replacement that a test puts in.
class SystemOutlet : public JudgeSystem {
 public:
  uint32_t TickCount() override { return JudgeClock(replacement); }
  void SoundTone() override;
  JudgeSystem* replacement = nullptr;
};

class MainFrame;

// The frame's outlets that the screens and the core switch: the Clear
// command (button 404, item 4013) and the Custom item (4009).
class FrameCommands : public ClearCommand, public CustomMenuItem {
 public:
  explicit FrameCommands(MainFrame& frame) : frame_(frame) {}
  void Enable() override;                   // Clear
  void SetEnabled(bool enabled) override;   // Custom
 private:
  MainFrame& frame_;
};

// The resources' string tables as the test flow reads them.
class ResourceStrings : public StringTable {
 public:
  std::u16string Text(int id, int language) override;
};

class ProgressOutlet;

class MainFrame {
 public:
  explicit MainFrame(Trainer& trainer);
  ~MainFrame();
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  Trainer& trainer;

  HINSTANCE AppInstance = nullptr;
  HWND MainWindow = nullptr;
  HWND Toolbar = nullptr;    // control IDC_TOOLBAR
  HWND StatusBar = nullptr;  // control IDC_STATUSBAR
  HFONT AppFont = nullptr;   // Arial 16, for the test screen and the statistics window
  // The DPI of the main window. Every pixel value of the layout is given
  // for 96 DPI and placed at AppDpi; 96 until the main window exists.
  int AppDpi = kBaseDpi;
  int16_t ScreenWidth = 0;
  int16_t ScreenHeight = 0;
  LayoutSet AppLayout = LayoutFor(0);  // the set chosen by ScreenHeight at start-up
  wchar_t AppTitle[200] = {};
  wchar_t AppClassName[200] = {};
  HACCEL AppAccelerators = nullptr;
  // The Progress window, which any screen may have open, or null.
  HWND ProgressWindow = nullptr;
  // The detailed statistics window, docked at the main window's right edge,
  // or null. The test's commands open it (windows/test_commands_win.h);
  // every screen switch closes it.
  HWND StatsWindow = nullptr;
  LogoLineState AppLogo;
  WNDPROC ToolbarPrevProc = nullptr;
  // The strip drawn for the DPI after a change of DPI; the one TB_ADDBITMAP
  // loaded at start-up stays the toolbar's own.
  HIMAGELIST RescaledImages = nullptr;
  // The buttons' size at 96 DPI.
  SIZE Button96 = {};

  // The screen shown, or none (a mode without a screen).
  std::unique_ptr<Screen> screen;

  // Builds the screen of mode (windows/screens.def) in place of the screen
  // shown: the logo line to the screen's place, the Modes items (the
  // screen's own greyed) and the screen's commands, the old screen
  // destroyed and left, the mode set, the window sized, the controls made
  // and filled, the texts of the language, the window centred and the
  // typing area focused. False (nothing changed) for a mode without a
  // screen.
  bool ShowScreen(int mode);
  // The same with a screen already made (MakeScreen); false for none.
  bool ShowScreen(std::unique_ptr<Screen> next);

  // Outlets handed to the screens' judges and test flows.
  SystemOutlet System;
  FrameCommands Commands{*this};
  ResourceStrings Strings;
  std::unique_ptr<ProgressOutlet> Progress;

  // A 96-DPI pixel value, and a 96-DPI box as a RECT, at the main window's DPI.
  int Px(int value) const { return ScaleToDpi(value, AppDpi); }
  RECT PxRect(int left, int top, int right, int bottom) const;

  // Toolbar buttons by command id: the image (-1 when there is no such
  // button), enabled (TBSTATE_ENABLED) or greyed (TBSTATE_INDETERMINATE).
  int ButtonImage(int button) const;
  void SetButtonImage(int button, int image);
  void SetButtonEnabled(int button, bool enabled);
  // Shows or hides a button.
  void ShowButton(int button, bool shown);
  // Menu items of the main window's menu, by command id; the text keeps the id.
  void EnableMenuCommand(int command, bool enabled);
  void SetMenuCommandText(int command, const wchar_t* text);
};

// The frame of a main window (the window's own data).
MainFrame* FrameOf(HWND mainWindow);

// Registers the main window class; its result is not looked at.
ATOM App_RegisterClass(MainFrame& frame, HINSTANCE instance);
// Creates the main window with its toolbar, status bar, menu and the screen
// of the saved mode; false when the main window could not be created.
BOOL App_InitInstance(MainFrame& frame, HINSTANCE instance, int showCommand);
LRESULT CALLBACK App_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK App_ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_DPICHANGED of the main window: fonts, toolbar images, the screen's
// controls and the logo line at the new DPI, then the suggested rectangle.
void App_OnDpiChanged(MainFrame& frame, int dpi, const RECT& suggested);
