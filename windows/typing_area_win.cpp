// The typing area (EDIT 613): its replacement window procedure and the caret
// line the judges read.
#include "windows/typing_area_win.h"

#include <vector>

#include "win32/subclass_window_win.h"
#include "win32/window_object_win.h"

namespace {

// The typing area of an edit control: its window object, since the edit
// control leaves GWLP_USERDATA to its owner (and reading it costs no round
// trip to Wine's server, unlike a window property).
TypingArea* AreaOf(HWND edit) { return win32::WindowObject<TypingArea>(edit); }

}  // namespace

std::u16string EditCaretLine(HWND edit) {
  const WPARAM line = SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
  const LRESULT start = SendMessageW(edit, EM_LINEINDEX, line, 0);
  const LRESULT length = SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // EM_GETLINE takes the buffer size in its first WORD and adds no terminator.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2, 0);
  buffer[0] = static_cast<wchar_t>(buffer.size() - 1);
  const LRESULT copied = SendMessageW(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer.data()));
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()),
                        static_cast<size_t>(copied > 0 ? copied : 0));
}

bool TypingArea::Install(HWND edit, KeystrokeJudge* judge, ClearCommand* clear) {
  if (!edit || !IsWindow(edit)) return false;
  judge_ = judge;
  clear_ = clear;
  const TypingArea* earlier = AreaOf(edit);
  win32::BindWindowObject(edit, this);
  const WNDPROC previous = App_SubclassWindow(edit, App_TypingAreaProc);
  // Installing twice must not make the procedure its own predecessor.
  if (previous != App_TypingAreaProc)
    previous_ = previous;
  else if (earlier && earlier != this)
    previous_ = earlier->previous_;
  edit_ = edit;
  return true;
}

std::u16string TypingArea::CaretLineText() {
  if (!edit_ || !IsWindow(edit_)) return std::u16string();
  return EditCaretLine(edit_);
}

LRESULT CALLBACK App_TypingAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TypingArea* area = AreaOf(window);
  if (!area || !area->previous_) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_CHAR)
    JudgeTypedChar(area->judge_, area->clear_, static_cast<char16_t>(wParam), HIWORD(lParam));
  else if (message == WM_DEADCHAR && area->judge_)
    area->judge_->OnDeadChar(static_cast<char16_t>(wParam), HIWORD(lParam));
  const WNDPROC previous = area->previous_;
  if (message == WM_NCDESTROY) {
    // The area object outlives the window only as the screen's record.
    win32::UnbindWindowObject(window);
    area->edit_ = nullptr;
  }
  return CallWindowProcW(previous, window, message, wParam, lParam);
}
