// The smallest Win32 program that shows a window titled "KWMinimal": the
// yardstick against which the trainer's start-up is measured. With /edit on
// its command line the window also holds a bare multi-line EDIT (id 613,
// the typing area's size and style), the yardstick of a keystroke.
//
// With /screen FILE it is the yardstick of a switch to the test screen:
// each IDM_TESTS command sent to it destroys the controls it shows and lays
// out the test screen's again, as the trainer places them at 96 DPI (the
// typing area, the sample box holding FILE's UTF-16 text, the twelve result
// labels, all in the trainer's font), sized and centred as the trainer's
// window is. Nothing of the trainer's code runs in it, so that its time
// moves only with the machine and Wine.
#include <windows.h>
#include <wchar.h>

#include <string>

#include "base/geometry.h"
#include "base/languages.h"
#include "resources/resource.h"

namespace {

constexpr DWORD kEditStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr int kLabels = 12;

std::wstring g_sample;
HFONT g_font = nullptr;

std::wstring ReadUtf16File(const wchar_t* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::wstring();
  std::wstring text;
  wchar_t buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got / sizeof(wchar_t));
  CloseHandle(file);
  if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
  return text;
}

BOOL CALLBACK DestroyChild(HWND child, LPARAM) {
  wchar_t name[16] = {};
  // An edit control is emptied first, as the trainer does before it goes.
  if (GetClassNameW(child, name, 16) && lstrcmpiW(name, L"EDIT") == 0) SetWindowTextW(child, L"");
  DestroyWindow(child);
  return TRUE;
}

HWND Child(HWND window, const wchar_t* className, DWORD style, int x, int y, int width,
           int height, int id) {
  HWND child = CreateWindowExW(0, className, L"", style, x, y, width, height, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return child;
}

// The test screen's controls laid out again from nothing, in the trainer's
// order: the window sized and centred in one move, the typing area, the sample box and
// its text, the labels, the focus.
void ShowTestScreen(HWND window) {
  EnumChildWindows(window, DestroyChild, 0);
  const LayoutSet& at = LayoutFor(GetSystemMetrics(SM_CYSCREEN));
  const int width = kTestCompactWidth, height = at.testWindowHeight;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
  const int areaWidth = kAreaRight - kAreaLeft;
  HWND area = Child(window, L"EDIT", kEditStyle, kAreaLeft, at.testUpperTop, areaWidth,
                    at.testUpperBottom - at.testUpperTop, IDC_TYPING_AREA);
  HWND sample = Child(window, L"EDIT", kEditStyle, kAreaLeft, at.testLowerTop, areaWidth,
                      at.testLowerBottom - at.testLowerTop, IDC_SAMPLE_BOX);
  SetWindowTextW(sample, g_sample.c_str());
  const ResultsLayout& results = ResultsLayoutFor(LangEnglish);
  for (int row = 0; row < kLabels / 2; ++row) {
    const int y = kResultRowTop + kResultRowHeight * row;
    Child(window, L"STATIC", WS_CHILD | WS_VISIBLE, results.captionX, y, kResultLabelWidth,
          kResultRowHeight, -1);
    Child(window, L"STATIC", WS_CHILD | WS_VISIBLE, results.valueX, y, kResultLabelWidth,
          kResultRowHeight, -1);
  }
  SetFocus(area);
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDM_TESTS && g_font) {
    ShowTestScreen(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
  const wchar_t* screen = commandLine ? wcsstr(commandLine, L"/screen ") : nullptr;
  if (screen) {
    // The trainer's edit and static controls are those of common controls
    // 6 (its manifest); the floor makes the same ones.
    ACTCTXW context = {};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    context.hModule = instance;
    context.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    HANDLE activation = CreateActCtxW(&context);
    ULONG_PTR cookie = 0;
    if (activation == INVALID_HANDLE_VALUE || !ActivateActCtx(activation, &cookie)) return 1;
    std::wstring path = screen + 8;
    if (path.size() >= 2 && path.front() == L'"') path = path.substr(1, path.find(L'"', 1) - 1);
    g_sample = ReadUtf16File(path.c_str());
    // The trainer's font, made as it makes it at 96 DPI.
    g_font = CreateFontW(16, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  }
  WNDCLASSW wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"KWMinimal";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"KWMinimal", L"KWMinimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, kTestCompactWidth, kStartHeight, nullptr, nullptr,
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
