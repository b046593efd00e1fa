// The built KWP.exe started more than once: a second start in the same
// folder brings the first trainer forward and ends, having written nothing;
// a trainer in another folder runs beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "win32/trainer_instance_win.h"
#include "win32/wide_string_win.h"
#include "settings/canonical.h"
#include "testing/testutil.h"

namespace {

std::wstring TrainerExe() {
  std::wstring path = std::wstring(L"" KW_TRAINER_EXE);
  if (!path.empty() && path[0] == L'/') {
    for (wchar_t& c : path)
      if (c == L'/') c = L'\\';
    path = L"Z:" + path;
  }
  return path;
}


// Waits for a condition, polling; false when it has not held in time.
template <typename Condition>
bool WaitFor(Condition condition, DWORD ms = 60000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > ms) return false;
    Sleep(20);
  }
  return true;
}

struct Found {
  DWORD process;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectMainWindow(HWND window, LPARAM data) {
  Found* found = reinterpret_cast<Found*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[32] = L"";
  GetClassNameW(window, name, 32);
  if (process == found->process && std::wstring(name) == L"KWPWIN32") found->windows.push_back(window);
  return TRUE;
}

std::vector<HWND> MainWindowsOf(DWORD process) {
  Found found{process, {}};
  EnumWindows(CollectMainWindow, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

class Trainer {
 public:
  Trainer(const std::u16string& folder) {
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    std::wstring line = L"\"" + TrainerExe() + L"\"";
    started_ = CreateProcessW(TrainerExe().c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                              Wide(folder).c_str(), &si, &info_);
  }
  ~Trainer() {
    if (!started_) return;
    for (HWND w : MainWindowsOf(info_.dwProcessId)) PostMessageW(w, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  bool started() const { return started_; }
  HWND Window() {
    HWND window = nullptr;
    WaitFor([&] {
      const std::vector<HWND> all = MainWindowsOf(info_.dwProcessId);
      window = all.empty() || !IsWindowVisible(all[0]) ? nullptr : all[0];
      return window != nullptr || Ended();
    });
    return window;
  }
  bool Ended() { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }
  // The exit code once the process has ended, or -1.
  int ExitCode(DWORD waitMs) {
    if (WaitForSingleObject(info_.hProcess, waitMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<int>(code);
  }
  DWORD id() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_ = {};
  bool started_ = false;
};

// A folder the trainer starts in: settings with tracing on, no logo line
// (so no network), the English word lists.
void Prepare(const kwtest::ScratchDir& dir) {
  CanonicalSettingsOptions o;
  o.showUrlLogo = 0;
  std::string settings = ComposeCanonicalSettings(o);
  const std::string mode4 = "<Mode>4</Mode>", debug0 = "<Debug>0</Debug>";
  settings.replace(settings.find(mode4), mode4.size(), "<Mode>1</Mode>");
  settings.replace(settings.find(debug0), debug0.size(), "<Debug>1</Debug>");
  kwtest::WriteBytes(dir.File(u"Settings.xml"), settings);
  dir.MakeDirs(u"EN/Training Words");
  for (const char16_t* name : {u"LH_Words.dat", u"RH_Words.dat"})
    kwtest::WriteBytes(dir.File(u"EN\\Training Words\\") + name,
                       kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\EN\\Training Words\\" + name));
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TrainerInstance, ASecondStartInTheSameFolderBringsTheFirstForwardAndEnds) {
  kwtest::ScratchDir first, other;
  Prepare(first);
  Prepare(other);

  Trainer one(first.path());
  ASSERT_TRUE(one.started());
  HWND window = one.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(TrainerRunsIn(Wide(first.path())));
  // Published once the start-up is through, a moment after the window shows.
  EXPECT_TRUE(WaitFor([&] { return TrainerInstance::PublishedWindow(Wide(first.path())) == window; }));
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != 0; }));

  // The same folder named another way: the lock is the folder's, not the
  // spelling's.
  std::u16string spelled = first.path() + u"\\.\\";
  for (char16_t& c : spelled)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  Trainer two(spelled);
  ASSERT_TRUE(two.started());
  EXPECT_EQ(two.ExitCode(60000), 0);
  EXPECT_TRUE(MainWindowsOf(two.id()).empty());
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(window); })) << "restored";
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; })) << "brought forward";
  EXPECT_FALSE(one.Ended());
  // The second start wrote nothing: one start in the trace.
  EXPECT_EQ(Count(kwtest::ReadBytes(first.File(u"KW_TraceFile.txt")), "_tWinMain Entered"), 1u);

  // Another folder: a trainer of its own, beside the first.
  Trainer three(other.path());
  ASSERT_TRUE(three.started());
  HWND otherWindow = three.Window();
  ASSERT_NE(otherWindow, nullptr);
  EXPECT_NE(otherWindow, window);
  EXPECT_FALSE(one.Ended());
  EXPECT_FALSE(three.Ended());

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(one.ExitCode(60000), 0);
  EXPECT_FALSE(TrainerRunsIn(Wide(first.path())));
  EXPECT_TRUE(TrainerRunsIn(Wide(other.path())));
}

}  // namespace
