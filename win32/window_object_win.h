// One way to tie a window to the C++ object behind it, and one way to register
// a window class. The object travels in CreateWindowEx's last argument and is
// kept in the window's GWLP_USERDATA from WM_NCCREATE on; a window procedure
// asks for it with WindowObject<T> and gets null before creation and after
// UnbindWindowObject (messages that arrive then go to DefWindowProc).
#pragma once

#include <windows.h>

namespace win32 {

template <class T>
T* WindowObject(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

template <class T>
void BindWindowObject(HWND window, T* object) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

inline void UnbindWindowObject(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

// For the first lines of a window procedure: binds the creation parameter on
// WM_NCCREATE and returns the window's object (null when there is none).
template <class T>
T* BoundObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE)
    BindWindowObject(window, static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
  return WindowObject<T>(window);
}

struct WindowClass {
  const wchar_t* name = nullptr;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  UINT style = CS_HREDRAW | CS_VREDRAW;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;    // null: the arrow
  HBRUSH background = nullptr;  // null: the window paints its whole client area
};

// Registers the class once per process: a class already registered is left as
// it is and its atom returned, so a window made again reuses it. Returns 0 on
// failure.
inline ATOM RegisterWindowClass(const WindowClass& c) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  if (const ATOM existing = static_cast<ATOM>(GetClassInfoExW(c.instance, c.name, &wc))) return existing;
  wc = {};
  wc.cbSize = sizeof wc;
  wc.style = c.style;
  wc.lpfnWndProc = c.procedure;
  wc.hInstance = c.instance;
  wc.hIcon = c.icon;
  wc.hIconSm = c.smallIcon;
  wc.hCursor = c.cursor ? c.cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = c.background;
  wc.lpszClassName = c.name;
  return RegisterClassExW(&wc);
}

}  // namespace win32
