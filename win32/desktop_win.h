// What the trainer, the installer and the uninstaller ask of the user's
// desktop outside their own windows: the shell's "open" of a web page, a
// folder or a program, and plain message boxes. The system's desktop serves
// unless a test puts its recorder in place for a while.
#pragma once

#include <windows.h>

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The shell's "open" verb: a web address in the user's browser, or a
  // program with its parameters (null: none).
  virtual void Open(const wchar_t* file, const wchar_t* parameters) = 0;
  virtual int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) = 0;
};

// The desktop in service.
Desktop& App_Desktop();

// While it lives, replacement serves in place of the desktop before it.
class DesktopReplacement {
 public:
  explicit DesktopReplacement(Desktop& replacement);
  ~DesktopReplacement();
  DesktopReplacement(const DesktopReplacement&) = delete;
  DesktopReplacement& operator=(const DesktopReplacement&) = delete;

 private:
  Desktop* saved_;
};

inline void OpenUrl(const wchar_t* url) { App_Desktop().Open(url, nullptr); }
inline int App_MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return App_Desktop().ShowMessage(owner, text, caption, type);
}
