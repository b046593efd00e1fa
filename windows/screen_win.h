// The screen of a mode: the controls the main window shows for it, the judge
// of its typing area, the facts of its window (size, the logo line's place),
// and what it does with the frame's messages. The frame holds the screen
// shown and calls it; MainFrame::ShowScreen switches from one to the next in
// the same steps for every mode. The table of screens (windows/screens.def)
// gives each screen its mode.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "drill/judge.h"
#include "windows/typing_area_win.h"

class MainFrame;
struct Trainer;

class Screen {
 public:
  Screen(MainFrame& frame, int mode);
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // The mode number the screen shows (the settings' Mode while it shows).
  int Mode() const { return mode_; }

  // --- the screen's window, at 96 DPI ---
  // The main window's width when the trainer starts on this screen, before
  // the screen is built (its height is always kStartHeight).
  virtual int StartWidth() const = 0;
  // The main window's height once the screen is built.
  virtual int WindowHeight() const = 0;
  // The base x of the logo line in the toolbar (kNoLogoPlace: none); the
  // line sits at base + its indent. expanded: the screen in its widened
  // form (the test's results shown).
  virtual int LogoBase(bool expanded) const = 0;

  // --- the steps of a switch to this screen, in MainFrame::ShowScreen's order ---
  // The operation traced on entry and exit of the switch; null: none.
  virtual const char* TraceName() const { return nullptr; }
  // Before the screen shown so far goes (the judge's state, a hint).
  virtual void BeforeTeardown() {}
  // The menu items and toolbar buttons of the screens' own commands (Open,
  // Start/Stop, Clear, Detailed Statistics, Report): greyed and hidden here.
  virtual void SetCommands();
  // The main window's size for this screen, without moving it.
  virtual void SizeWindow() = 0;
  // Creates the controls and fills them.
  virtual void Build() = 0;
  // After the texts are put: the last of the building.
  virtual void AfterRelabel() {}
  // Destroys the controls (the frame then lets the screen go).
  virtual void Destroy();
  // After Destroy, when another screen (or this one again) takes the
  // window: closes the windows that belong to this screen alone.
  virtual void Leave() {}

  // The texts of the language: window title, status hint, the screen's own
  // windows (App_LocalizeStrings).
  virtual void Relabel(int language) = 0;
  // After the language changed: true when the screen is built again for
  // it, else it reloads what follows the language itself.
  virtual bool RebuiltOnLanguageSwitch() const { return false; }
  virtual void OnLanguageSwitched(int language) {}
  // After the DPI changed (the remembered boxes are placed again by the frame).
  virtual void OnDpiChanged(int fromDpi, int toDpi) {}
  // The learner switched the Windows keyboard layout (WM_INPUTLANGCHANGE).
  virtual void OnInputLanguageChanged() {}

  // A command of the main window that the frame does not take; true when
  // handled.
  virtual bool OnCommand(int command) { return false; }
  // Clear Test Area (button 404, item 4013, F7): greys the command and
  // empties the typing area.
  virtual void OnClear();
  // WM_NOTIFY of the main window; its result.
  virtual LRESULT OnNotify(NMHDR* header) { return 0; }
  // WM_CTLCOLORSTATIC for one of the screen's statics: true with the brush.
  virtual bool OnCtlColorStatic(HDC dc, HWND control, LRESULT& brush) { return false; }
  // Painting of the main window's client area under the controls.
  virtual void Paint(HDC dc) {}

  // The judge of the typing area; null: characters are only inserted.
  virtual KeystrokeJudge* Judge() = 0;
  HWND TypingAreaWindow() const { return typingArea_.Window(); }

  MainFrame& Frame() { return frame_; }
  Trainer& Owner() { return trainer_; }

 protected:
  // A child control of the main window with the given font (none: the
  // control's own); the box is given at 96 DPI and placed at the window's.
  HWND CreateChild(const wchar_t* className, DWORD style, int x, int y, int width, int height,
                   int id, HFONT font);
  // The typing area (EDIT 613) with this screen's judge behind it.
  HWND CreateTypingArea(int x, int y, int width, int height, HFONT font);
  // Sizes the main window and centres it on the desktop, in one move.
  void ResizeMainWindow(int width, int height);
  // Destroys an edit control, emptied first: Wine's edit control frees the
  // layout of its lines when its text changes but not when it is destroyed,
  // which loses about 2 KB a screen switch after a test.
  static void DestroyEdit(HWND edit);

  MainFrame& frame_;
  Trainer& trainer_;
  TypingArea typingArea_;

 private:
  const int mode_;
};

// "MS Shell Dlg" 20, the font of the drill screens' typing areas and side
// lists, at dpi: one font for every build.
HFONT DrillFont(int dpi);

// The edit style of the typing areas and the sample box.
constexpr DWORD kTypingAreaStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
