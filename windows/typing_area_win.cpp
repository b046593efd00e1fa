// The typing area (EDIT 613): its replacement window procedure, the caret
// line the judge reads, and the Clear command that every keystroke enables.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "resources/resource.h"
#include "windows/app_win.h"
#include "win32/subclass_window_win.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "windows/training_win.h"

WNDPROC TypingAreaPrevProc = nullptr;

namespace {

class EditCaretLine : public TypingAreaText {
 public:
  HWND edit = nullptr;

  std::u16string CaretLineText() override {
    if (!edit || !IsWindow(edit)) return std::u16string();
    return App_EditCaretLine(edit);
  }
};

EditCaretLine g_caretLine;

// The menu and toolbar commands a keystroke and the custom list switch.
class WindowCommands : public ClearCommand, public CustomMenuItem {
 public:
  void Enable() override { App_EnableClearCommand(); }
  void SetEnabled(bool enabled) override { App_SetCustomMenuItem(enabled); }
};

WindowCommands g_commands;

}  // namespace

std::u16string App_EditCaretLine(HWND edit) {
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

LRESULT CALLBACK App_TypingAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    g_caretLine.edit = window;
    JudgeIo.typingArea = &g_caretLine;
    App_JudgeTypedChar(static_cast<char16_t>(wParam), HIWORD(lParam));
  }
  if (!TypingAreaPrevProc) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(TypingAreaPrevProc, window, message, wParam, lParam);
}

bool App_InstallTypingArea(HWND edit) {
  if (!edit || !IsWindow(edit)) return false;
  App_PlugTrainingOutlets();
  const WNDPROC previous = App_SubclassWindow(edit, App_TypingAreaProc);
  // Installing twice must not make the procedure its own predecessor.
  if (previous && previous != App_TypingAreaProc) TypingAreaPrevProc = previous;
  g_caretLine.edit = edit;
  JudgeIo.typingArea = &g_caretLine;
  return true;
}

void App_SetCustomMenuItem(bool enabled) { App_EnableMenuCommand(IDM_CUSTOM, enabled); }

void App_EnableClearCommand() {
  App_EnableMenuCommand(IDM_CLEAR_TEST_AREA, true);
  // The button starts indeterminate; a plain enabled state replaces that.
  App_SetButtonEnabled(IDB_CLEAR, true);
}

void App_PlugTrainingOutlets() {
  if (!JudgeIo.clearCommand) JudgeIo.clearCommand = &g_commands;
  if (!CustomListIo.customMenuItem) CustomListIo.customMenuItem = &g_commands;
}
