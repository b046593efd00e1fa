// The system's desktop and the replacement of it for tests.
#include "win32/desktop_win.h"

#include "win32/shell_execute_win.h"

namespace {

// Serves as the desktop until a DesktopReplacement is alive: the shell's "open" with no owner
// window and a normal show state, and MessageBoxW with its own result.
class SystemDesktop : public Desktop {
 public:
  void Open(const wchar_t* file, const wchar_t* parameters) override {
    App_ShellExecuteW(nullptr, L"open", file, parameters, nullptr, SW_SHOWNORMAL);
  }
  int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override {
    return MessageBoxW(owner, text, caption, type);
  }
};

SystemDesktop g_system;
Desktop* g_current = &g_system;

}  // namespace

Desktop& App_Desktop() { return *g_current; }

// Keeping the desktop that served before lets replacements nest; destroyed in reverse order, each
// puts back the one it found.
DesktopReplacement::DesktopReplacement(Desktop& replacement) : saved_(g_current) {
  g_current = &replacement;
}

DesktopReplacement::~DesktopReplacement() { g_current = saved_; }
