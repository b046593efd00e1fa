// What the trainer asks of the user's desktop outside its own windows: the
// browser and the plain message boxes of the online services. The system's
// desktop serves unless a test puts its recorder in place for a while.
#pragma once

#include <windows.h>

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Opens a web address in the user's browser (the shell's "open" verb).
  virtual void OpenUrl(const wchar_t* url) = 0;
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

inline void App_OpenUrl(const wchar_t* url) { App_Desktop().OpenUrl(url); }
inline int App_MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return App_Desktop().ShowMessage(owner, text, caption, type);
}
