// What every screen shares: its child controls, its typing area, and the
// defaults of the steps and messages a screen may take over.
#include "windows/screen_win.h"

#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/center_window_win.h"
#include "win32/scaled_box_win.h"
#include "win32/scaled_font_win.h"
#include "windows/main_frame_win.h"

namespace {

const FontShape kDrillFont = {20, 0, false, L"MS Shell Dlg"};

}  // namespace

HFONT DrillFont(int dpi) { return ScaledFont(kDrillFont, dpi); }

Screen::Screen(MainFrame& frame, int mode)
    : frame_(frame), trainer_(frame.trainer), mode_(mode) {}

// The default turns off every test command and hides the Open, Start/Stop and Stats buttons; a
// screen that uses them overrides this.
void Screen::SetCommands() {
  for (int command : {IDM_OPEN, IDM_START_TEST, IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS,
                      IDM_HTML_REPORT})
    frame_.EnableMenuCommand(command, false);
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS})
    frame_.ShowButton(button, false);
}

void Screen::Destroy() {
  // DestroyEdit accepts null, so this also runs on a screen that never made a typing area; Forget
  // follows so typingArea_ does not keep the destroyed window's handle.
  DestroyEdit(typingArea_.Window());
  typingArea_.Forget();
}

void Screen::OnClear() {
  frame_.SetButtonEnabled(IDB_CLEAR, false);
  frame_.EnableMenuCommand(IDM_CLEAR_TEST_AREA, false);
  // Screens without a typing area get null here and only have their Clear button and menu item
  // disabled.
  if (HWND area = TypingAreaWindow()) SetWindowTextW(area, L"");
}

HWND Screen::CreateChild(const wchar_t* className, DWORD style, int x, int y, int width,
                         int height, int id, HFONT font) {
  // The box is in layout units, for example x 10, y 20, width 100 and height 30 give {10, 20, 110,
  // 50}; PxRect turns it into pixels for the frame's scaling.
  const Rect box = {x, y, x + width, y + height};
  const RECT at = frame_.PxRect(box.left, box.top, box.right, box.bottom);
  // The id goes in the menu argument, which is how a child window gets the control id that
  // GetDlgItem finds it by.
  HWND child = CreateWindowExW(0, className, L"", style, at.left, at.top, at.right - at.left,
                               at.bottom - at.top, frame_.MainWindow,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               frame_.AppInstance, nullptr);
  // The unscaled box is remembered with the child, not the pixel rectangle.
  RememberBox(child, box);
  // FALSE asks the control not to redraw for the font change.
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

HWND Screen::CreateTypingArea(int x, int y, int width, int height, HFONT font) {
  HWND area = CreateChild(L"EDIT", kTypingAreaStyle, x, y, width, height, IDC_TYPING_AREA, font);
  // The edit must exist before Install ties it to the screen's Judge and the frame's commands.
  typingArea_.Install(area, Judge(), &frame_.Commands);
  return area;
}

void Screen::ResizeMainWindow(int width, int height) {
  // Where the switch centres the window in the end: one move instead of two.
  const POINT at = CenteredOn(GetDesktopWindow(), frame_.Px(width), frame_.Px(height), 0);
  SetWindowPos(frame_.MainWindow, nullptr, at.x, at.y, frame_.Px(width), frame_.Px(height),
               SWP_NOZORDER);
}

void Screen::DestroyEdit(HWND edit) {
  if (!edit) return;
  SetWindowTextW(edit, L"");
  DestroyWindow(edit);
}
