// The smallest Win32 program that shows a window titled "KWMinimal": the
// yardstick against which the trainer's start-up is measured. With /edit on
// its command line the window also holds a bare multi-line EDIT (id 613,
// the typing area's size and style), the yardstick of a keystroke.
#include <windows.h>
#include <wchar.h>

#include "base/geometry.h"
#include "resources/resource.h"

static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"KWMinimal";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"KWMinimal", L"KWMinimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, kMode4CompactWidth, kStartHeight, nullptr, nullptr,
                                instance, nullptr);
  if (commandLine && wcsstr(commandLine, L"/edit"))
    CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 25, 60,
        500, 320, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TYPING_AREA)), instance,
        nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
