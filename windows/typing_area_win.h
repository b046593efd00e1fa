// A screen's typing area (EDIT 613): its replacement window procedure hands
// every character to the Clear command and to the screen's judge before the
// edit control inserts it, and the judges read its caret line through it.
#pragma once

#include <windows.h>

#include <string>

#include "drill/judge.h"

// Text of the line of a multi-line edit control that holds the caret,
// without its line end.
std::u16string EditCaretLine(HWND edit);

class TypingArea : public TypingAreaText {
 public:
  TypingArea() = default;
  TypingArea(const TypingArea&) = delete;
  TypingArea& operator=(const TypingArea&) = delete;

  // Subclasses edit with App_TypingAreaProc and keeps the procedure it
  // replaced; judge (may be null) and clear take its characters. False when
  // edit is not a window.
  bool Install(HWND edit, KeystrokeJudge* judge, ClearCommand* clear);
  // The edit control, or null.
  HWND Window() const { return edit_; }
  void Forget() { edit_ = nullptr; }

  std::u16string CaretLineText() override;

 private:
  friend LRESULT CALLBACK App_TypingAreaProc(HWND, UINT, WPARAM, LPARAM);
  HWND edit_ = nullptr;
  WNDPROC previous_ = nullptr;
  KeystrokeJudge* judge_ = nullptr;
  ClearCommand* clear_ = nullptr;
};

// Replacement window procedure of a typing area: each WM_CHAR goes to the
// Clear command and the judge first, each WM_DEADCHAR to the judge; every
// message then goes on to the procedure it replaced.
LRESULT CALLBACK App_TypingAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
