// The logo line in the toolbar and its worker thread.
#include <windows.h>

#include <algorithm>
#include <string>

#include "online/logo.h"
#include "windows/online_win.h"
#include "win32/subclass_window_win.h"
#include "resources/resource.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "settings/site_settings.h"
#include "windows/about_box_win.h"
#include "windows/app_win.h"
#include "base/text.h"
#include "win32/scaled_box_win.h"
#include "win32/scaled_font_win.h"
#include "win32/wininet_win.h"

LogoLineState AppLogo;

namespace {

// Sent by the worker to the line after a download: the UI thread moves the
// line to its place and repaints the toolbar.
constexpr UINT kPlaceLogoMessage = WM_APP + 1;
// Sent by the worker with the values of a logo file (lParam: a LogoValues
// that lives until the send returns): the UI thread keeps them and shows the
// text. The worker owns no state of the line.
constexpr UINT kShowLogoValuesMessage = WM_APP + 2;

WNDPROC g_logoPreviousProc;

// The line is created at start-up, when the test window is compact; a
// download places it by the compact base too, even while the test window is
// expanded (the next resize of that window puts it right again).
int CurrentLogoBase() { return App_LogoBaseX(AppSettings.Mode, false); }

// Hides and shows the toolbar so that it repaints with its child; a toolbar
// that the user had hidden becomes visible again.
void RepaintToolbar(HWND toolbar) {
  ShowWindow(toolbar, SW_HIDE);
  ShowWindow(toolbar, SW_SHOW);
}

LRESULT CALLBACK LogoLineProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPlaceLogoMessage) {
    const int base = CurrentLogoBase();
    if (base != kNoLogoPlace) App_PlaceLogoLink(base);  // the repaint below shows it
    RepaintToolbar(GetParent(line));
    return 0;
  }
  if (message == kShowLogoValuesMessage) {
    App_ApplyLogoValues(*reinterpret_cast<const LogoValues*>(lParam));
    return 0;
  }
  return CallWindowProcW(g_logoPreviousProc, line, message, wParam, lParam);
}

const FontShape kLogoFont = {14, 1000, true, L"Verdana"};
HFONT LogoFont() { return App_ScaledFont(kLogoFont, AppScreen.AppDpi); }

std::wstring AnsiToWide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length);
  return wide;
}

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
  bool InternetAvailable() override {
    const std::u16string probe = Utf8ToUtf16(App_ProbeUrl());
    return App_IsInternetAvailable(WStr(probe));
  }
  LogoAnswer Fetch(const std::string& url) override { return FetchLogoFile(url); }
  void ShowFile(const std::u16string& path) override {
    const LogoValues values = App_ParseLogoFile(path);
    SendMessageW(AppLogo.LogoLink, kShowLogoValuesMessage, 0, reinterpret_cast<LPARAM>(&values));
  }
  void PlaceLine() override { SendMessageW(AppLogo.LogoLink, kPlaceLogoMessage, 0, 0); }
};

}  // namespace

void App_ApplyLogoValues(const LogoValues& values) {
  AppLogo.LogoText = values.text;
  AppLogo.LogoTextColor = values.textColor;
  AppLogo.LeftIndent = values.leftIndent;
  App_ShowLogoText();
}

void App_ShowLogoText() {
  const std::wstring wide = AnsiToWide(AppLogo.LogoText);
  const std::u16string cut = App_CutLogoLine(std::u16string(wide.begin(), wide.end()));
  wchar_t line[kLogoLineLimit + 1] = {};
  std::copy(cut.begin(), cut.end(), line);
  SendMessageW(AppLogo.LogoLink, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
}

void App_CreateLogoLink() {
  HFONT font = LogoFont();
  const int base = CurrentLogoBase();
  if (base == kNoLogoPlace) return;
  const int x = base + AppLogo.LeftIndent.load();
  const Rect box = {x, kLogoTop, x + kLogoWidth, kLogoTop + kLogoHeight};
  const RECT at = App_PxRect(box.left, box.top, box.right, box.bottom);
  AppLogo.LogoLink = CreateWindowExW(
      0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY, at.left, at.top, at.right - at.left,
      at.bottom - at.top, AppScreen.Toolbar,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LOGO_LINK)), AppScreen.AppInstance, nullptr);
  if (!AppLogo.LogoLink) return;
  App_RememberBox(AppLogo.LogoLink, box);
  SendMessageW(AppLogo.LogoLink, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  g_logoPreviousProc = App_SubclassWindow(AppLogo.LogoLink, LogoLineProc);
  App_HookLinkCursor(AppLogo.LogoLink);
  RepaintToolbar(AppScreen.Toolbar);
}

void App_LogoStartUp() {
  // The line starts where the last download put it.
  if (App_LogoFileExists())
    AppLogo.LeftIndent = App_LogoIndentFromText(App_XMLReadValue("LeftIndent", App_LogoFilePath()));
  App_CreateLogoLink();
  HANDLE worker = CreateThread(nullptr, 0, App_ThreadProc_ShowLogo, nullptr, 0, nullptr);
  if (worker) CloseHandle(worker);  // nobody waits for it
}

DWORD WINAPI App_ThreadProc_ShowLogo(LPVOID) {
  WorkerServices services;
  return static_cast<DWORD>(App_RunLogoUpdate(services));
}
