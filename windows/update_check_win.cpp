// Help > Check for Updates: the version file fetched on a worker thread,
// judged and answered on the window thread.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "base/sys.h"
#include "base/text.h"
#include "online/update_check.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/wide_string_win.h"
#include "win32/window_object_win.h"
#include "win32/wininet_win.h"
#include "windows/main_frame_win.h"
#include "windows/online_win.h"
#include "windows/strings_win.h"

namespace {

// Posted by the worker to the check's window: wParam is the check's number,
// lParam a Download it hands over.
constexpr UINT kVersionAnswerMessage = WM_APP + 1;
constexpr UINT_PTR kTimeLimitTimer = 1;
const wchar_t kWindowClass[] = L"KeywrightUpdateCheck";
const wchar_t kCaption[] = L"Keywright";

struct Download {
  bool received = false;
  std::string bytes;
};

// The window thread's state of the check: a message-only window that takes
// the worker's answer and the time limit, and the number of the check under
// way (an answer of an earlier check, come too late, is dropped).
struct CheckState {
  HWND window = nullptr;
  HWND owner = nullptr;
  int language = 0;
  unsigned number = 0;
  bool running = false;
};
CheckState g_check;

struct WorkerJob {
  HWND window;
  unsigned number;
  std::string url;
};

// A GET of the version file: status 200 and at most one byte more than the
// limit, so that a longer file is seen as too long without reading it all.
Download FetchVersionFile(const std::string& url) {
  Download download;
  HINTERNET root = App_InternetOpenW(L"Keywright", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (!root) return download;
  // A site that does not answer holds only this thread, and only so long.
  DWORD limit = kUpdateCheckTimeLimitMs;
  App_InternetSetOptionW(root, INTERNET_OPTION_CONNECT_TIMEOUT, &limit, sizeof limit);
  App_InternetSetOptionW(root, INTERNET_OPTION_RECEIVE_TIMEOUT, &limit, sizeof limit);
  const std::u16string address = Utf8ToUtf16(url);
  HINTERNET request = App_InternetOpenUrlW(root, WStr(address), nullptr, 0,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (request) {
    DWORD status = 0, size = sizeof status;
    if (App_HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
        status == 200) {
      char buffer[1024];
      DWORD got = 0;
      download.received = true;
      while (download.bytes.size() <= kVersionFileReadLimit) {
        if (!App_InternetReadFile(request, buffer, sizeof buffer, &got)) {
          download.received = false;
          break;
        }
        if (got == 0) break;
        download.bytes.append(buffer, got);
      }
    }
    App_InternetCloseHandle(request);
  }
  App_InternetCloseHandle(root);
  return download;
}

DWORD WINAPI VersionWorker(LPVOID parameter) {
  std::unique_ptr<WorkerJob> job(static_cast<WorkerJob*>(parameter));
  Download* answer = new Download(FetchVersionFile(job->url));
  if (!PostMessageW(job->window, kVersionAnswerMessage, job->number, reinterpret_cast<LPARAM>(answer)))
    delete answer;
  return 0;
}

std::wstring Text(int id) { return App_LoadString(id, g_check.language); }

// "%1" and "%2" of a string replaced by the newer and this version.
std::wstring NewerText(const ReleaseVersion& newer, int id, int language) {
  std::wstring text = App_LoadString(id, language);
  const std::u16string a = Utf8ToUtf16(ReleaseVersionText(newer));
  const std::u16string b = Utf8ToUtf16(ReleaseVersionText(ThisVersion()));
  for (auto [mark, value] : {std::make_pair(L"%1", a), std::make_pair(L"%2", b)}) {
    const size_t at = text.find(mark);
    if (at != std::wstring::npos) text.replace(at, 2, WStr(value));
  }
  return text;
}

void Finish(const Download& download) {
  const UpdateFinding finding = JudgeVersionAnswer(download.received, download.bytes, ThisVersion());
  // The trainer may have closed while the worker waited.
  HWND owner = IsWindow(g_check.owner) ? g_check.owner : nullptr;
  if (finding.kind == UpdateFinding::Newer) {
    const std::wstring text = NewerText(finding.newer, IDS_UPDATE_NEWER, g_check.language);
    if (App_MessageBox(owner, text.c_str(), kCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
      const std::u16string page = Utf8ToUtf16(DownloadPageUrl(finding.pages, g_check.language));
      OpenUrl(WStr(page));
    }
  } else {
    const int id = finding.kind == UpdateFinding::Newest ? IDS_UPDATE_NEWEST : IDS_UPDATE_FAILED;
    App_MessageBox(owner, Text(id).c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
  }
}

LRESULT CALLBACK CheckWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kVersionAnswerMessage) {
    std::unique_ptr<Download> answer(reinterpret_cast<Download*>(lParam));
    if (!g_check.running || wParam != g_check.number) return 0;  // too late: already answered
    KillTimer(window, kTimeLimitTimer);
    g_check.running = false;
    Finish(*answer);
    return 0;
  }
  if (message == WM_TIMER && wParam == kTimeLimitTimer) {
    KillTimer(window, kTimeLimitTimer);
    if (g_check.running) {
      g_check.running = false;
      Finish(Download());
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CheckWindow(HINSTANCE instance) {
  if (g_check.window) return g_check.window;
  win32::WindowClass wc;
  wc.name = kWindowClass;
  wc.procedure = CheckWindowProc;
  wc.instance = instance;
  wc.style = 0;
  win32::RegisterWindowClass(wc);
  g_check.window =
      CreateWindowExW(0, kWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  return g_check.window;
}

}  // namespace

void CheckForUpdates(MainFrame& frame) {
  if (g_check.running) return;  // the answer of the check under way comes
  HWND window = CheckWindow(frame.AppInstance);
  if (!window) return;
  g_check.owner = frame.MainWindow;
  g_check.language = frame.trainer.AppSettings.Language;
  ++g_check.number;
  WorkerJob* job = new WorkerJob{window, g_check.number, VersionFileUrl()};
  HANDLE worker = CreateThread(nullptr, 0, VersionWorker, job, 0, nullptr);
  if (!worker) {
    delete job;
    Finish(Download());
    return;
  }
  CloseHandle(worker);  // nobody waits for it: the answer comes as a message
  g_check.running = true;
  SetTimer(window, kTimeLimitTimer, kUpdateCheckTimeLimitMs, nullptr);
}

void AutomaticUpdateCheck(HWND line) {
  const std::u16string path = kwsys::CurrentDirectory() + u"\\" + kUpdateCheckFileName;
  std::string stamp;
  if (!kwsys::ReadFileHead(path, 64, stamp)) stamp.clear();
  const kwsys::LocalTime today = kwsys::Now();
  if (!AutomaticCheckDue(stamp, today)) return;
  // Kept before asking: a site that does not answer is asked again next
  // week, not at every start.
  kwsys::ReplaceFileContent(path, UpdateStampText(today));
  const Download download = FetchVersionFile(VersionFileUrl());
  const UpdateFinding finding = JudgeVersionAnswer(download.received, download.bytes, ThisVersion());
  if (finding.kind != UpdateFinding::Newer) return;
  PostMessageW(line, kUpdateLineMessage, MAKEWPARAM(finding.newer.major, finding.newer.minor),
               static_cast<LPARAM>(finding.newer.patch));
}

void ShowUpdateLine(MainFrame& frame, WPARAM wParam, LPARAM lParam) {
  ReleaseVersion newer;
  newer.major = LOWORD(wParam);
  newer.minor = HIWORD(wParam);
  newer.patch = static_cast<int>(lParam);
  const std::wstring text = NewerText(newer, IDS_UPDATE_STATUS, frame.trainer.AppSettings.Language);
  if (frame.StatusBar) SendMessageW(frame.StatusBar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text.c_str()));
}
