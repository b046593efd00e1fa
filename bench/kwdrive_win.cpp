// The in-Wine half of the benchmark: starts the trainer and the minimal
// window program, times what a learner waits for, and writes one line per
// sample to a file; bench/wine_bench.py turns the lines into medians and
// ratios. Runs on the trainer's desktop (started there by explorer, or it
// joins the desktop named by --desktop), so that it sees the trainer's
// windows.
//
//   kwdrive startup OUT ROUNDS PROGRESS MINWIN KWP KWPDIR [OTHER OTHERDIR]
//       start each program ROUNDS times, in turn; per start the time to its
//       visible window and to its window ready for typing (OTHER: a second
//       trainer, for comparing two builds in one run); with PROGRESS 1, each
//       started KWP then opens its Progress window twice, timed to the
//       window painted, has it read its files again, goes through its three
//       views, before it is stopped
//   kwdrive session OUT ROUNDS SOAK MINWIN KWP KWPDIR DRILL1 DRILL3 SAMPLE
//       one trainer: mode and language switches (each switch to the test
//       screen beside the floor's: kwminwin /screen laying out the test
//       screen's controls with SAMPLE's text), keystrokes in modes 1 and
//       3 and a whole test beside a bare EDIT, then SOAK switches with the
//       memory and objects of both programs read on the way
//   kwdrive switches OUT ROUNDS MINWIN SAMPLE KWP KWPDIR [OTHER OTHERDIR]
//       the mode and language switches of one trainer, or of two builds in
//       turn round by round, beside the floor; each switch timed as handled
//       and with the painting it left
//   kwdrive builds OUT KIND COUNT MINWIN KWP KWPDIR
//       one trainer on the test screen: COUNT builds of it, KIND "switch"
//       (from mode 1), "rebuild" (over itself) or "lang" (French and
//       English in turn), with what the trainer holds read every hundred
//       (and its heaps, when it is a build with the heap probe)
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/languages.h"
#include "bench/heap_probe.h"
#include "resources/resource.h"
#include "windows/progress_window_test_win.h"

namespace {

FILE* g_out = nullptr;

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Emit(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(g_out, format, args);
  va_end(args);
  std::fputc('\n', g_out);
  std::fflush(g_out);
}

// ------------------------------------------------------------- processes ----

struct Program {
  PROCESS_INFORMATION process = {};
  HWND window = nullptr;
};

struct WindowSearch {
  DWORD pid;
  const wchar_t* className;  // any class when null
  HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM context) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(context);
  wchar_t name[64] = {};
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || !IsWindowVisible(window)) return TRUE;
  if (search->className &&
      (!GetClassNameW(window, name, 64) || std::wcscmp(name, search->className) != 0))
    return TRUE;
  search->found = window;
  return FALSE;
}

// The first visible top-level window of the process (of the class, when
// given).
HWND VisibleWindowOf(DWORD pid, const wchar_t* className = nullptr) {
  WindowSearch search = {pid, className, nullptr};
  EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Launch(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder,
            Program& program) {
  std::wstring line = L"\"" + exe + L"\"";
  if (!arguments.empty()) line += L" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  return CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup,
                        &program.process) != FALSE;
}

// True once the window can be typed at: its typing area (the bare EDIT's id
// too) is there and visible, when it has one, and its thread answers a
// sent message, which it does only when it looks at its queue again.
bool ReadyForTyping(HWND window, bool typingArea, DWORD timeoutMs) {
  if (typingArea) {
    HWND area = GetDlgItem(window, IDC_TYPING_AREA);
    if (!area || !IsWindowVisible(area)) return false;
  }
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

// Waits for the program's visible top-level window; the times (from the
// launch) of the window and of the moment it is ready for typing: its
// typing area shown (when typingArea), its thread answering, and its first
// wait for input passed.
bool WaitUntilShown(Program& program, double launched, double& visibleMs, double& readyMs,
                    bool typingArea = false) {
  const double deadline = launched + 60000.0;
  for (;;) {
    program.window = VisibleWindowOf(program.process.dwProcessId);
    if (program.window) break;
    if (WaitForSingleObject(program.process.hProcess, 1) == WAIT_OBJECT_0) return false;
    if (NowMs() > deadline) return false;
  }
  visibleMs = NowMs() - launched;
  for (;;) {
    const DWORD left = static_cast<DWORD>(std::max(0.0, deadline - NowMs()));
    if (ReadyForTyping(program.window, typingArea, left)) break;
    if (WaitForSingleObject(program.process.hProcess, 1) == WAIT_OBJECT_0) return false;
    if (NowMs() > deadline) return false;
  }
  const DWORD left = static_cast<DWORD>(std::max(0.0, deadline - NowMs()));
  if (WaitForInputIdle(program.process.hProcess, left) != 0) return false;
  readyMs = std::max(visibleMs, NowMs() - launched);
  return true;
}

void Stop(Program& program) {
  if (!program.process.hProcess) return;
  TerminateProcess(program.process.hProcess, 0);
  WaitForSingleObject(program.process.hProcess, 30000);
  CloseHandle(program.process.hThread);
  CloseHandle(program.process.hProcess);
  program = Program();
}

bool Start(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder,
           Program& program) {
  const double launched = NowMs();
  double visible = 0, ready = 0;
  if (!Launch(exe, arguments, folder, program)) return false;
  if (WaitUntilShown(program, launched, visible, ready)) return true;
  Stop(program);
  return false;
}

// ---------------------------------------------------------------- memory ----

// What a process holds. GDI objects are also counted in the GDI handle
// table its PEB points to (Wine keeps one in each process), since Wine's
// GetGuiResources reports nothing.
struct Holdings {
  unsigned long long privateBytes = 0;
  long gdiObjects = -1;   // GetGuiResources, -1 when the system does not say
  long userObjects = -1;
  long gdiTable = -1;     // used entries of the process's GDI handle table
  long windows = 0;       // top-level windows and their children
  long handles = -1;      // kernel handles, -1 when the system does not say
};

BOOL CALLBACK CountChild(HWND, LPARAM context) {
  ++*reinterpret_cast<long*>(context);
  return TRUE;
}

struct WindowCount {
  DWORD pid;
  long count;
};

BOOL CALLBACK CountTopLevel(HWND window, LPARAM context) {
  WindowCount* count = reinterpret_cast<WindowCount*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != count->pid) return TRUE;
  ++count->count;
  EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count->count));
  return TRUE;
}

// One entry of the GDI handle table (the layout Windows and Wine share).
struct GdiHandleEntry {
  ULONG64 kernelAddress;
  union {
    struct {
      USHORT processId;
      USHORT count;
    } owner;
    ULONG value;
  } owner;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  ULONG64 userAddress;
};
constexpr size_t kGdiHandles = 0x10000;

using NtQueryInformationProcessFn = decltype(&NtQueryInformationProcess);

template <typename Fn>
Fn NtdllFunction(const char* name) {
  const FARPROC proc = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name);
  Fn function = nullptr;
  static_assert(sizeof function == sizeof proc, "function pointers of one size");
  std::memcpy(&function, &proc, sizeof function);
  return function;
}

// The system's list of open handles (class 16), by owner.
struct SystemHandleEntry {
  ULONG ownerPid;
  BYTE objectType;
  BYTE flags;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
constexpr ULONG kSystemHandleInformation = 16;
using NtQuerySystemInformationFn = decltype(&NtQuerySystemInformation);

long HandleCount(DWORD pid) {
  const auto query = NtdllFunction<NtQuerySystemInformationFn>("NtQuerySystemInformation");
  if (!query) return -1;
  std::vector<BYTE> buffer(1 << 20);
  for (int attempt = 0; attempt < 6; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status =
        query(static_cast<SYSTEM_INFORMATION_CLASS>(kSystemHandleInformation), buffer.data(),
              static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      ULONG count = 0;
      std::memcpy(&count, buffer.data(), sizeof count);
      const BYTE* first = buffer.data() + sizeof(ULONG_PTR);
      long owned = 0;
      for (ULONG i = 0; i < count; ++i) {
        SystemHandleEntry entry;
        std::memcpy(&entry, first + i * sizeof entry, sizeof entry);
        if (entry.ownerPid == pid) ++owned;
      }
      return owned;
    }
    buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
  }
  return -1;
}

long GdiTableEntries(HANDLE process, DWORD pid) {
  const auto query = NtdllFunction<NtQueryInformationProcessFn>("NtQueryInformationProcess");
  if (!query) return -1;
  PROCESS_BASIC_INFORMATION basic = {};
  if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return -1;
  // PEB.GdiSharedHandleTable: 0xF8 in a 64-bit process, 0x94 in a 32-bit one.
  const size_t offset = sizeof(void*) == 8 ? 0xF8 : 0x94;
  void* table = nullptr;
  if (!ReadProcessMemory(process, reinterpret_cast<BYTE*>(basic.PebBaseAddress) + offset, &table,
                         sizeof table, nullptr) || !table)
    return -1;
  std::vector<GdiHandleEntry> entries(kGdiHandles);
  SIZE_T got = 0;
  ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), &got);
  if (got == 0) return -1;
  long used = 0;
  for (size_t i = 0; i < got / sizeof(GdiHandleEntry); ++i)
    if (entries[i].type != 0 && (entries[i].owner.owner.processId == 0 ||
                                 entries[i].owner.owner.processId == (pid & 0xFFFF)))
      ++used;
  return used;
}

Holdings HoldingsOf(const Program& program) {
  Holdings h;
  HANDLE process = program.process.hProcess;
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof memory;
  // Wine fills PagefileUsage alone for another process; on Windows the two
  // are the same commit charge.
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory))
    h.privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
  SetLastError(0);
  const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
  if (gdi || user || GetLastError() == 0) {
    h.gdiObjects = static_cast<long>(gdi);
    h.userObjects = static_cast<long>(user);
  }
  h.gdiTable = GdiTableEntries(process, program.process.dwProcessId);
  WindowCount windows = {program.process.dwProcessId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  h.windows = windows.count;
  h.handles = HandleCount(program.process.dwProcessId);
  return h;
}

// What a trainer built with the heap probe (bench/heap_probe_win.cpp) says
// of its heaps: one "heap" line, or none when no probe answers.
void EmitHeapProbe(const char* label, const Program& trainer) {
  HWND probe = nullptr;
  while ((probe = FindWindowExW(HWND_MESSAGE, probe, kHeapProbeClass, nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(probe, &pid);
    if (pid == trainer.process.dwProcessId) break;
  }
  if (!probe) return;
  std::string line = std::string("heap ") + label;
  for (size_t i = 0; i < sizeof kHeapProbeFigures / sizeof kHeapProbeFigures[0]; ++i) {
    const long long value =
        static_cast<long long>(SendMessageW(probe, kHeapProbeMessage, static_cast<WPARAM>(i), 0));
    line += std::string(" ") + kHeapProbeFigures[i] + " " + std::to_string(value);
  }
  Emit("%s", line.c_str());
}

void EmitHoldings(const char* label, const Program& trainer, const Program& minimal) {
  const Holdings k = HoldingsOf(trainer);
  const Holdings m = HoldingsOf(minimal);
  Emit("mem %s kwp_private %llu min_private %llu kwp_gdi %ld kwp_user %ld kwp_gdi_table %ld "
       "kwp_windows %ld kwp_handles %ld min_gdi_table %ld",
       label, k.privateBytes, m.privateBytes, k.gdiObjects, k.userObjects, k.gdiTable, k.windows,
       k.handles, m.gdiTable);
  EmitHeapProbe(label, trainer);
}

// -------------------------------------------------------------- commands ----

// What is left to paint in the window and its children, painted now: each
// gets its WM_PAINT sent at once.
void PaintPending(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// One synchronous command to the trainer's main window; its time in ms.
double Command(HWND window, int id) {
  const double start = NowMs();
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return NowMs() - start;
}

// An item chosen in one of the main window's combo boxes, as a click on it
// would: the time its owner takes to act on the change.
double Choose(HWND window, int id, LRESULT item) {
  HWND combo = GetDlgItem(window, id);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  const double start = NowMs();
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  return NowMs() - start;
}

// The Modes menu item of a mode, from the trainer's table of screens (every
// mode, Lessons too); 0 for none.
int ModeCommand(int mode) {
#define KW_SCREEN(number, command, screen, offered) \
  if (mode == number) return command;
#include "windows/screens.def"
#undef KW_SCREEN
  return 0;
}

const int kLanguageCommands[] = {0, IDM_ENGLISH, IDM_FRENCH, IDM_RUSSIAN};
// Every ordered pair of the four modes once: 1-2-1-3-1-4-2-3-2-4-3-4-1.
const int kModeTour[] = {1, 2, 1, 3, 1, 4, 2, 3, 2, 4, 3, 4, 1};

// One switch to the floor (kwminwin /screen): the test screen's controls
// laid out again in a bare window.
void FloorSwitch(HWND floor, bool painted) {
  if (!floor) return;
  const double start = NowMs();
  const double ms = Command(floor, IDM_TESTS);
  if (painted) {
    PaintPending(floor);
    Emit("floor %.3f %.3f", ms, NowMs() - start);
  } else {
    Emit("floor %.3f", ms);
  }
}

// Mode switches along the tour, and in every mode a switch to every
// language; the trainer ends in mode 1, English. Each switch to the test
// screen is followed by one of the floor, so that both see the same
// moments of the run. With painted, what each switch left to paint is
// painted at once and timed with it (the line's last figure), so that no
// switch pays for the painting of the one before.
void SwitchRound(HWND window, int& mode, const char* tag = "switch", HWND floor = nullptr,
                 bool painted = false) {
  auto timed = [&](const char* what, int a, int b, int command) {
    const double start = NowMs();
    const double ms = Command(window, command);
    if (painted) {
      PaintPending(window);
      Emit("%s %s %d %d %.3f %.3f", tag, what, a, b, ms, NowMs() - start);
    } else {
      Emit("%s %s %d %d %.3f", tag, what, a, b, ms);
    }
  };
  for (int next : kModeTour) {
    if (next == mode) continue;
    timed("mode", mode, next, ModeCommand(next));
    if (next == 4) FloorSwitch(floor, painted);
    mode = next;
    for (int language : {2, 3, 1}) timed("lang", mode, language, kLanguageCommands[language]);
  }
}

// ------------------------------------------------------------ keystrokes ----

LPARAM KeyParam(wchar_t ch) {
  UINT scan = 0;
  if (ch == L' ') {
    scan = 0x39;
  } else {
    const SHORT key = VkKeyScanW(ch);
    if (key != -1) scan = MapVirtualKeyW(LOBYTE(key), MAPVK_VK_TO_VSC);
    if (!scan) scan = 0x1E;  // a letter key for what the layout lacks
  }
  return static_cast<LPARAM>(1 | (scan << 16));
}

struct KeyTimes {
  double handled;  // the WM_CHAR itself
  double painted;  // and the painting it left, done at once
};

// One character; then what it left to paint is painted (RDW_UPDATENOW sends
// the window its WM_PAINT at once), so that the work a keystroke causes
// counts wherever the control does it.
KeyTimes SendChar(HWND edit, wchar_t ch, LPARAM lParam) {
  const double start = NowMs();
  SendMessageW(edit, WM_CHAR, ch, lParam);
  const double handled = NowMs();
  PaintPending(GetAncestor(edit, GA_ROOT));
  return {handled - start, NowMs() - start};
}

// Types text into the trainer's typing area and into the bare EDIT, one
// character to each in turn, so that both see the same moments of the run.
void TypeBoth(const char* scenario, HWND area, HWND bare, const std::wstring& text) {
  // The screen as a learner sees it before the first key: what a switch
  // left to paint is painted first, rather than counted in that key.
  for (HWND window : {area, bare}) PaintPending(GetAncestor(window, GA_ROOT));
  for (wchar_t ch : text) {
    const LPARAM lParam = KeyParam(ch);
    const KeyTimes trainer = SendChar(area, ch, lParam);
    const KeyTimes plain = SendChar(bare, ch, lParam);
    Emit("key %s %.4f %.4f %.4f %.4f", scenario, trainer.handled, plain.handled, trainer.painted,
         plain.painted);
  }
}

std::wstring ReadUtf16File(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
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

HWND TypingArea(HWND window) { return GetDlgItem(window, IDC_TYPING_AREA); }

// A control of another process gives its text only to WM_GETTEXT.
std::wstring ControlText(HWND window, int id);

std::wstring SampleBoxText(HWND window) { return ControlText(window, IDC_SAMPLE_BOX); }

std::wstring ControlText(HWND window, int id) {
  HWND box = GetDlgItem(window, id);
  const LRESULT length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
  std::vector<wchar_t> text(static_cast<size_t>(length > 0 ? length : 0) + 1, 0);
  SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

void ClearEdit(HWND edit) { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"")); }

// -------------------------------------------------------------- progress ----

HWND ProgressWindowOf(DWORD pid) { return VisibleWindowOf(pid, kProgressClass); }

// The centre of a tab of another process's tab control: the control writes
// the rectangle into memory of its own process.
bool TabCentre(HANDLE process, HWND tabs, int tab, POINT& centre) {
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  if (!remote) return false;
  RECT r = {};
  const bool got = SendMessageW(tabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(remote)) &&
                   ReadProcessMemory(process, remote, &r, sizeof r, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  return got;
}

// A click on a tab, as the mouse gives it, and the painting it leaves; its
// time in ms, or a negative one when the tab could not be found.
double ClickTab(HANDLE process, HWND progress, int tab) {
  HWND tabs = GetDlgItem(progress, IDC_PROGRESS_TABS);
  POINT at;
  if (!tabs || !TabCentre(process, tabs, tab, at)) return -1;
  const double start = NowMs();
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  PaintPending(progress);
  const double ms = NowMs() - start;
  return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == tab ? ms : -1;
}

// Commands > Progress sent to the running trainer, to the window shown and
// painted with its children (the command reads the history and the key
// statistics, builds the Speed view and paints it before it returns); the
// files read again and the view painted in the open window; then the Keys,
// Mistakes and Speed views in turn, each a click on its tab with its
// painting; then the window is closed. One line: the times, the tests the
// Speed view plotted, the rows skipped, the rows of the Mistakes list, and
// the time of the second reading.
bool TimeProgress(const Program& trainer, const char* label) {
  const double start = NowMs();
  SendMessageW(trainer.window, WM_COMMAND, MAKEWPARAM(IDM_PROGRESS, 0), 0);
  const double command = NowMs() - start;
  HWND progress = ProgressWindowOf(trainer.process.dwProcessId);
  if (!progress) {
    Emit("error the Progress window did not show");
    return false;
  }
  PaintPending(progress);
  const double open = NowMs() - start;
  const LRESULT plotted = SendMessageW(progress, KWM_PROGRESS_PLOTTED, 0, 0);
  const LRESULT skipped = SendMessageW(progress, KWM_PROGRESS_SKIPPED, 0, 0);
  // The history and key statistics read again and drawn, in the open window:
  // what a test stop costs it, and what the files cost apart from making
  // the window.
  const double reloadStart = NowMs();
  SendMessageW(progress, KWM_PROGRESS_RECORDED, 0, 0);
  PaintPending(progress);
  const double reload = NowMs() - reloadStart;
  if (SendMessageW(progress, KWM_PROGRESS_PLOTTED, 0, 0) != plotted) {
    Emit("error the Progress window plotted another count of tests when read again");
    return false;
  }
  double views[3];
  int at = 0;
  for (int view : {ViewKeys, ViewMistakes, ViewSpeed}) {
    views[at] = ClickTab(trainer.process.hProcess, progress, view);
    if (views[at++] < 0) {
      Emit("error the Progress window's tab %d could not be chosen", view);
      return false;
    }
  }
  const LRESULT mistakes =
      SendMessageW(GetDlgItem(progress, IDC_PROGRESS_MISTAKES), LVM_GETITEMCOUNT, 0, 0);
  SendMessageW(progress, WM_CLOSE, 0, 0);
  if (ProgressWindowOf(trainer.process.dwProcessId)) {
    Emit("error the Progress window did not close");
    return false;
  }
  Emit("progress %s %.2f %.2f %.2f %.2f %.2f %ld %ld %ld %.2f", label, command, open, views[0],
       views[1], views[2], static_cast<long>(plotted), static_cast<long>(skipped),
       static_cast<long>(mistakes), reload);
  return true;
}

// --------------------------------------------------------------- phases ----

// A program to start: its name in the output, its file and folder, and
// whether it has a typing area to wait for.
struct StartTarget {
  std::string name;
  std::wstring exe;
  std::wstring dir;
  bool typingArea;
};

int RunStartup(int rounds, bool progress, const std::vector<StartTarget>& targets) {
  const size_t n = targets.size();
  // One untimed start of each warms the file cache; then each round starts
  // them all, each round beginning with the next one.
  for (int round = -1; round < rounds; ++round) {
    for (size_t i = 0; i < n; ++i) {
      const StartTarget& t = targets[(static_cast<size_t>(round + 1) + i) % n];
      Program program;
      const double launched = NowMs();
      double visible = 0, ready = 0;
      if (!Launch(t.exe, L"", t.dir, program)) {
        Emit("error cannot start %s (%lu)", t.name.c_str(), GetLastError());
        return 1;
      }
      const bool shown = WaitUntilShown(program, launched, visible, ready, t.typingArea);
      if (!shown) {
        Stop(program);
        Emit("error %s: no window after 60 s", t.name.c_str());
        return 1;
      }
      if (round >= 0) Emit("startup %s %.2f %.2f", t.name.c_str(), visible, ready);
      // The first opening in a process, with what it loads once, and a
      // second one.
      const bool timed = !progress || round < 0 || t.name != "kwp" ||
                         (TimeProgress(program, "first") && TimeProgress(program, "again"));
      Stop(program);
      if (!timed) return 1;
    }
  }
  return 0;
}

// The minimal program holding a bare EDIT, then the trainer; false (with
// the error emitted, neither left running) when one shows no window.
bool StartBoth(const std::wstring& minwin, const std::wstring& kwp, const std::wstring& kwpDir,
               Program& trainer, Program& minimal) {
  if (!Start(minwin, L"/edit", L"", minimal)) {
    Emit("error the minimal window program did not show a window");
    return false;
  }
  if (!Start(kwp, L"", kwpDir, trainer)) {
    Emit("error the trainer did not show a window");
    Stop(minimal);
    return false;
  }
  return true;
}

// The floor of a switch: the minimal program laying out the test screen's
// controls with the sample text (kwminwin /screen), once before it is
// timed.
bool StartFloor(const std::wstring& minwin, const std::wstring& sampleText, Program& floor) {
  if (!Start(minwin, L"/screen \"" + sampleText + L"\"", L"", floor)) {
    Emit("error the minimal window program did not show its floor window");
    return false;
  }
  Command(floor.window, IDM_TESTS);
  return true;
}

int RunSession(int rounds, int soak, const std::wstring& minwin, const std::wstring& kwp,
               const std::wstring& kwpDir, const std::wstring& drill1, const std::wstring& drill3,
               const std::wstring& sampleText) {
  Program trainer, minimal, floor;
  if (!StartFloor(minwin, sampleText, floor)) return 1;
  if (!StartBoth(minwin, kwp, kwpDir, trainer, minimal)) {
    Stop(floor);
    return 1;
  }
  HWND main = trainer.window;
  HWND bare = GetDlgItem(minimal.window, IDC_TYPING_AREA);
  EmitHoldings("start", trainer, minimal);

  // The trainer starts in mode 1, English (the staged settings).
  int mode = 1;
  for (int round = 0; round < rounds; ++round) SwitchRound(main, mode, "switch", floor.window);
  Stop(floor);

  // Drills: mode 1 with the shipped lists, mode 3 with the custom list.
  Command(main, IDM_LHRH_WORDS);
  TypeBoth("mode1", TypingArea(main), bare, ReadUtf16File(drill1));
  ClearEdit(bare);
  Command(main, IDM_CUSTOM);
  TypeBoth("mode3", TypingArea(main), bare, ReadUtf16File(drill3));
  SetWindowTextW(bare, L"");

  // A whole test: the sample box's text, typed without a mistake.
  Command(main, IDM_TESTS);
  const std::wstring sample = SampleBoxText(main);
  Emit("test_chars %u", static_cast<unsigned>(sample.size()));
  TypeBoth("test", TypingArea(main), bare, sample);
  EmitHoldings("after_test", trainer, minimal);

  // Lessons: entered from the test screen (each entry beside a switch to
  // the test screen), then a lesson's text typed, its line ends with Enter.
  for (int round = 0; round < rounds; ++round) {
    Emit("lessons_switch %.3f %.3f", Command(main, IDM_LESSONS), Command(main, IDM_TESTS));
  }
  Command(main, IDM_LESSONS);
  ClearEdit(bare);
  std::wstring lesson;
  for (wchar_t ch : ControlText(main, IDC_LESSON_TEXT))
    if (ch != L'\n') lesson += ch;
  TypeBoth("lesson", TypingArea(main), bare, lesson);
  ClearEdit(bare);
  // The lesson passed and the next one is open: going from one lesson to
  // the other (what passing one does), then from one keyboard to another,
  // each beside a switch to the test screen (and back, untimed).
  for (int round = 0; round < rounds; ++round) {
    const LRESULT open = SendDlgItemMessageW(main, IDC_LESSON_CHOOSER, CB_GETCOUNT, 0, 0);
    if (open < 2) break;
    const LRESULT at = SendDlgItemMessageW(main, IDC_LESSON_CHOOSER, CB_GETCURSEL, 0, 0);
    const double next = Choose(main, IDC_LESSON_CHOOSER, at == 0 ? 1 : 0);
    const double test = Command(main, IDM_TESTS);
    Command(main, IDM_LESSONS);
    Emit("lesson_next %.3f %.3f", next, test);
  }
  const LRESULT dvorak =
      SendDlgItemMessageW(main, IDC_LESSON_LAYOUT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(L"Dvorak"));
  for (int round = 0; round < rounds && dvorak > 0; ++round) {
    const LRESULT at = SendDlgItemMessageW(main, IDC_LESSON_LAYOUT, CB_GETCURSEL, 0, 0);
    const double keyboard = Choose(main, IDC_LESSON_LAYOUT, at == 0 ? dvorak : 0);
    const double test = Command(main, IDM_TESTS);
    Command(main, IDM_LESSONS);
    Emit("keyboard_switch %.3f %.3f", keyboard, test);
  }
  if (dvorak > 0 && SendDlgItemMessageW(main, IDC_LESSON_LAYOUT, CB_GETCURSEL, 0, 0) != 0)
    Choose(main, IDC_LESSON_LAYOUT, 0);
  Command(main, IDM_TESTS);

  // The soak: mode switches along the tour, each followed by a language
  // switch, with what both programs hold read every hundred switches.
  // Russian is left out while the test screen shows: in Wine, laying out
  // the Russian sample text after a switch at run time faults inside Wine's
  // text shaping (its OpenType mark positioning), the fault is swallowed
  // with the rest of the screen's building, and what it leaves behind
  // accumulates until the trainer stops building screens.
  int done = 0, tourAt = 0, language = 1, checkpoint = 100;
  mode = 4;
  EmitHoldings("soak_0", trainer, minimal);
  while (done < soak) {
    const int next = kModeTour[tourAt++ % (sizeof kModeTour / sizeof kModeTour[0])];
    if (next != mode) {
      Command(main, ModeCommand(next));
      mode = next;
      ++done;
    }
    language = language % 3 + 1;
    if (mode == 4 && language == 3) language = 1;
    Command(main, kLanguageCommands[language]);
    ++done;
    if (done >= checkpoint) {
      char label[32];
      std::snprintf(label, sizeof label, "soak_%d", checkpoint);
      EmitHoldings(label, trainer, minimal);
      checkpoint += 100;
    }
  }
  // The test screen in English again, so that the last reading compares
  // like for like with the first.
  Command(main, IDM_TESTS);
  Command(main, IDM_ENGLISH);
  EmitHoldings("soak_end", trainer, minimal);
  Emit("soak_switches %d", done);
  Stop(trainer);
  Stop(minimal);
  return 0;
}

// The trainer, or two builds of it switching in turn round by round (each round
// begun by the other one), beside the floor: every switch timed as handled
// and with the painting it left, after one untimed round of each.
int RunSwitches(int rounds, const std::wstring& minwin, const std::wstring& sampleText,
                const std::vector<StartTarget>& trainers) {
  Program floor;
  if (!StartFloor(minwin, sampleText, floor)) return 1;
  std::vector<Program> running(trainers.size());
  std::vector<int> modes(trainers.size(), 1);  // the staged settings: mode 1
  int rc = 0;
  for (size_t i = 0; i < trainers.size() && rc == 0; ++i) {
    if (!Start(trainers[i].exe, L"", trainers[i].dir, running[i])) {
      Emit("error %s did not show a window", trainers[i].name.c_str());
      rc = 1;
    }
  }
  for (int round = -1; round < rounds && rc == 0; ++round) {
    for (size_t k = 0; k < trainers.size(); ++k) {
      const size_t i = (static_cast<size_t>(round + 1) + k) % trainers.size();
      const std::string tag = round < 0 ? "warmup" : "switch_" + trainers[i].name;
      SwitchRound(running[i].window, modes[i], tag.c_str(), round < 0 ? nullptr : floor.window,
                  true);
    }
  }
  for (Program& program : running) Stop(program);
  Stop(floor);
  return rc;
}

// One build of the test screen of the given kind: "switch" (mode 1, then
// the test screen), "rebuild" (the test screen built over itself) or
// "lang" (French and English in turn on the test screen).
void BuildTestScreen(HWND window, const std::wstring& kind, int n) {
  if (kind == L"switch") {
    Command(window, IDM_LHRH_WORDS);
    Command(window, IDM_TESTS);
  } else if (kind == L"rebuild") {
    Command(window, IDM_TESTS);
  } else {
    Command(window, n % 2 ? IDM_FRENCH : IDM_ENGLISH);
  }
}

// COUNT builds of the test screen of one kind after four of warm-up, with
// what the trainer holds read every hundred.
int RunBuilds(const std::wstring& kind, int count, const std::wstring& minwin,
              const std::wstring& kwp, const std::wstring& kwpDir) {
  if (kind != L"switch" && kind != L"rebuild" && kind != L"lang") {
    Emit("error unknown kind of build");
    return 1;
  }
  Program trainer, minimal;
  if (!StartBoth(minwin, kwp, kwpDir, trainer, minimal)) return 1;
  HWND main = trainer.window;
  Command(main, IDM_TESTS);
  Command(main, IDM_ENGLISH);
  for (int n = 1; n <= 4; ++n) BuildTestScreen(main, kind, n);
  EmitHoldings("build_0", trainer, minimal);
  for (int n = 1; n <= count; ++n) {
    BuildTestScreen(main, kind, n);
    if (n % 100 == 0 || n == count) {
      char label[32];
      std::snprintf(label, sizeof label, "build_%d", n);
      EmitHoldings(label, trainer, minimal);
    }
  }
  Emit("builds %d", count);
  Stop(trainer);
  Stop(minimal);
  return 0;
}

// Joins the named desktop when the driver was started outside it.
void JoinDesktop(const wchar_t* name) {
  HDESK desktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL);
  if (desktop) SetThreadDesktop(desktop);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == L"--desktop") {
    JoinDesktop(args[1].c_str());
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: kwdrive [--desktop NAME] startup|session|switches|builds OUT ...\n");
    return 2;
  }
  g_out = _wfopen(args[1].c_str(), L"w");
  if (!g_out) return 2;
  int rc = 2;
  if (args[0] == L"startup" && args.size() >= 7 && args.size() % 2 == 1) {
    // startup OUT ROUNDS PROGRESS MINWIN KWP KWPDIR [OTHER_KWP OTHER_DIR]
    const std::wstring& minwin = args[4];
    std::vector<StartTarget> targets = {
        {"minimal", minwin, minwin.substr(0, minwin.find_last_of(L"\\/")), false},
        {"kwp", args[5], args[6], true}};
    if (args.size() == 9) targets.push_back({"other", args[7], args[8], true});
    rc = RunStartup(_wtoi(args[2].c_str()), _wtoi(args[3].c_str()) != 0, targets);
  } else if (args[0] == L"session" && args.size() == 10) {
    rc = RunSession(_wtoi(args[2].c_str()), _wtoi(args[3].c_str()), args[4], args[5], args[6],
                    args[7], args[8], args[9]);
  } else if (args[0] == L"switches" && args.size() >= 7 && args.size() % 2 == 1) {
    // switches OUT ROUNDS MINWIN SAMPLE KWP KWPDIR [OTHER_KWP OTHER_DIR]
    std::vector<StartTarget> trainers = {{"kwp", args[5], args[6], true}};
    if (args.size() == 9) trainers.push_back({"other", args[7], args[8], true});
    rc = RunSwitches(_wtoi(args[2].c_str()), args[3], args[4], trainers);
  } else if (args[0] == L"builds" && args.size() == 7) {
    rc = RunBuilds(args[2], _wtoi(args[3].c_str()), args[4], args[5], args[6]);
  } else {
    Emit("error bad arguments");
  }
  Emit("end %d", rc);
  std::fclose(g_out);
  return rc;
}
