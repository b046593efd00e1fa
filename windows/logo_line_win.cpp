// The logo line in the toolbar and its worker thread.
#include "windows/logo_line_win.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "base/text.h"
#include "online/logo.h"
#include "resources/resource.h"
#include "settings/settings_file.h"
#include "settings/site_settings.h"
#include "win32/link_cursor_win.h"
#include "win32/scaled_box_win.h"
#include "win32/scaled_font_win.h"
#include "win32/subclass_window_win.h"
#include "win32/wide_string_win.h"
#include "win32/wininet_win.h"
#include "windows/main_frame_win.h"
#include "windows/online_win.h"
#include "windows/screen_win.h"

namespace {

// Sent by the worker to the line after a download: the UI thread moves the
// line to its place and repaints the toolbar.
constexpr UINT kPlaceLogoMessage = WM_APP + 1;
// Sent by the worker with the values of a logo file (lParam: a LogoValues
// that lives until the send returns): the UI thread keeps them and shows the
// text. The worker owns no state of the line.
constexpr UINT kShowLogoValuesMessage = WM_APP + 2;

// The worker of a start-up begins once the window thread has painted the
// first screen and had nothing to do for a moment: a timer of the line,
// set at start-up, fires only when no other message, paint or input
// included, waits for that thread. So loading the internet library does not
// hold up the window's first paint, nor the first moves of the mouse over
// it. The worker waits at most kFirstPaintWaitMs for it.
constexpr UINT_PTR kFirstPaintTimer = 1;
constexpr UINT kFirstPaintDelayMs = 100;
constexpr DWORD kFirstPaintWaitMs = 2000;

// What the worker of a start-up is given: the line, and its own handle of
// the event that the first paint sets (or null: no wait).
struct WorkerStart {
  HWND line;
  HANDLE firstPainted;
};

DWORD WINAPI WorkerAfterFirstPaint(LPVOID parameter) {
  const WorkerStart start = *static_cast<WorkerStart*>(parameter);
  delete static_cast<WorkerStart*>(parameter);
  if (start.firstPainted) {
    WaitForSingleObject(start.firstPainted, kFirstPaintWaitMs);
    CloseHandle(start.firstPainted);
  }
  const DWORD result = App_ThreadProc_ShowLogo(start.line);
  // The update check rides on the line's worker: after start-up, never in
  // its way, and only with the line on. A worker that found no internet
  // (0) does not try.
  if (result != 0) AutomaticUpdateCheck(start.line);
  return result;
}

void SignalFirstPaint(LogoLineState& logo) {
  if (!logo.firstPainted) return;
  SetEvent(logo.firstPainted);
  CloseHandle(logo.firstPainted);
  logo.firstPainted = nullptr;
}

// The frame of the line: the line lives in the toolbar of the main window.
MainFrame* FrameOfLine(HWND line) { return FrameOf(GetParent(GetParent(line))); }

// Hides and shows the toolbar so that it repaints with its child; a toolbar
// that the user had hidden becomes visible again.
void RepaintToolbar(HWND toolbar) {
  ShowWindow(toolbar, SW_HIDE);
  ShowWindow(toolbar, SW_SHOW);
}

LRESULT CALLBACK LogoLineProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam) {
  MainFrame* frame = FrameOfLine(line);
  if (!frame) return DefWindowProcW(line, message, wParam, lParam);
  if (message == kPlaceLogoMessage) {
    // The line is created at start-up, when the test window is compact; a
    // download places it by the compact base too, even while the test
    // window is expanded (the next resize of that window puts it right
    // again). The repaint below shows it.
    PlaceLogoLink(*frame, CurrentLogoBase(*frame));
    RepaintToolbar(GetParent(line));
    return 0;
  }
  if (message == kShowLogoValuesMessage) {
    ApplyLogoValues(*frame, *reinterpret_cast<const LogoValues*>(lParam));
    return 0;
  }
  if (message == kUpdateLineMessage) {
    ShowUpdateLine(*frame, wParam, lParam);
    return 0;
  }
  if (message == WM_TIMER && wParam == kFirstPaintTimer) {
    KillTimer(line, kFirstPaintTimer);
    SignalFirstPaint(frame->AppLogo);
    return 0;
  }
  if (message == WM_NCDESTROY) SignalFirstPaint(frame->AppLogo);
  return CallWindowProcW(frame->AppLogo.previousProc, line, message, wParam, lParam);
}

const FontShape kLogoFont = {14, 1000, true, L"Verdana"};

// One download: root handle, address, at most kLogoReadLimit bytes.
LogoAnswer FetchLogoFile(const std::string& url) {
  LogoAnswer answer;
  HINTERNET root = App_InternetOpenW(L"Keywright", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (!root) {
    answer.kind = LogoAnswer::NoRoot;
    answer.error = GetLastError();
    return answer;
  }
  const std::u16string address = Utf8ToUtf16(url);
  HINTERNET request = App_InternetOpenUrlW(root, WStr(address), nullptr, 0,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (!request) {
    App_InternetCloseHandle(root);
    answer.kind = LogoAnswer::Unreachable;
    return answer;
  }
  // One read; the end of the buffer is the end of what counts.
  char buffer[kLogoReadLimit];
  DWORD got = 0;
  if (App_InternetReadFile(request, buffer, static_cast<DWORD>(kLogoReadLimit), &got))
    answer.bytes.assign(buffer, got);
  answer.kind = LogoAnswer::Received;
  App_InternetCloseHandle(request);
  App_InternetCloseHandle(root);
  return answer;
}

// The worker's network and window: it reaches the line only by sent messages,
// and the values it sends live until the window thread has copied them.
class WorkerServices : public LogoWorkerServices {
 public:
  explicit WorkerServices(HWND line) : line_(line) {}
  bool InternetAvailable() override {
    const std::u16string probe = Utf8ToUtf16(App_ProbeUrl());
    return App_IsInternetAvailable(WStr(probe));
  }
  LogoAnswer Fetch(const std::string& url) override { return FetchLogoFile(url); }
  void ShowFile(const std::u16string& path) override {
    const LogoValues values = ParseLogoFile(path);
    SendMessageW(line_, kShowLogoValuesMessage, 0, reinterpret_cast<LPARAM>(&values));
  }
  void PlaceLine() override { SendMessageW(line_, kPlaceLogoMessage, 0, 0); }

 private:
  HWND line_;
};

}  // namespace

void LogoLineState::Place(int base, int dpi) {
  if (!LogoLink || base == kNoLogoPlace) return;
  const int x = base + LeftIndent.load();
  MoveToBox(LogoLink, {x, kLogoTop, x + kLogoWidth, kLogoTop + kLogoHeight}, dpi, false);
}

LRESULT LogoLineState::Colour(HDC dc, HWND line) {
  LogoLink = line;
  SetTextColor(dc, LogoTextColor.load());
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void PlaceLogoLink(MainFrame& frame, int base) { frame.AppLogo.Place(base, frame.AppDpi); }

int CurrentLogoBase(const MainFrame& frame) {
  return frame.screen ? frame.screen->LogoBase(false) : kNoLogoPlace;
}

void ApplyLogoValues(MainFrame& frame, const LogoValues& values) {
  frame.AppLogo.LogoText = values.text;
  frame.AppLogo.LogoTextColor = values.textColor;
  frame.AppLogo.LeftIndent = values.leftIndent;
  App_ShowLogoText(frame);
}

void App_ShowLogoText(MainFrame& frame) {
  const std::u16string cut = CutLogoLine(U16(WideFromAnsi(frame.AppLogo.LogoText)));
  wchar_t line[kLogoLineLimit + 1] = {};
  std::copy(cut.begin(), cut.end(), line);
  SendMessageW(frame.AppLogo.LogoLink, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
}

void App_CreateLogoLink(MainFrame& frame) {
  HFONT font = ScaledFont(kLogoFont, frame.AppDpi);
  const int base = CurrentLogoBase(frame);
  if (base == kNoLogoPlace) return;
  LogoLineState& logo = frame.AppLogo;
  const int x = base + logo.LeftIndent.load();
  const Rect box = {x, kLogoTop, x + kLogoWidth, kLogoTop + kLogoHeight};
  const RECT at = frame.PxRect(box.left, box.top, box.right, box.bottom);
  logo.LogoLink = CreateWindowExW(
      0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY, at.left, at.top, at.right - at.left,
      at.bottom - at.top, frame.Toolbar,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LOGO_LINK)), frame.AppInstance, nullptr);
  if (!logo.LogoLink) return;
  RememberBox(logo.LogoLink, box);
  SendMessageW(logo.LogoLink, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  logo.previousProc = App_SubclassWindow(logo.LogoLink, LogoLineProc);
  HookLinkCursor(logo.LogoLink);
  RepaintToolbar(frame.Toolbar);
}

void App_LogoStartUp(MainFrame& frame) {
  // The line starts where the last download put it.
  if (App_LogoFileExists())
    frame.AppLogo.LeftIndent =
        LogoIndentFromText(App_XMLReadValue("LeftIndent", LogoFilePath()));
  App_CreateLogoLink(frame);
  LogoLineState& logo = frame.AppLogo;
  WorkerStart* start = new WorkerStart{logo.LogoLink, nullptr};
  HANDLE painted = logo.LogoLink ? CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr;
  if (painted && SetTimer(logo.LogoLink, kFirstPaintTimer, kFirstPaintDelayMs, nullptr) &&
      DuplicateHandle(GetCurrentProcess(), painted, GetCurrentProcess(), &start->firstPainted, 0,
                      FALSE, DUPLICATE_SAME_ACCESS)) {
    logo.firstPainted = painted;
  } else if (painted) {
    CloseHandle(painted);
  }
  HANDLE worker = CreateThread(nullptr, 0, WorkerAfterFirstPaint, start, 0, nullptr);
  if (worker) {
    if (logo.worker) CloseHandle(logo.worker);
    logo.worker = worker;
  } else {
    if (start->firstPainted) CloseHandle(start->firstPainted);
    delete start;
  }
}

DWORD WINAPI App_ThreadProc_ShowLogo(LPVOID logoLine) {
  WorkerServices services(static_cast<HWND>(logoLine));
  return static_cast<DWORD>(RunLogoUpdate(services));
}
