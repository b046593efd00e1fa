// The probe of the measurement trainer KWP-probe.exe (bench/CMakeLists.txt;
// never in KWP.exe): tells the trainer's own heap use apart from the system's.
// It counts the live bytes of the C++ heap (operator new and delete replaced)
// and walks the process's heaps: the C runtime's, which malloc and so the C++
// heap draw from, the process heap, where the system's DLLs (in Wine: user32,
// comctl32, ...) keep what they allocate, and any other. A message-only window
// of class kHeapProbeClass answers kHeapProbeMessage with figure wParam
// (bench/heap_probe.h), so that bench/kwdrive_win.cpp can read them from its
// own process.
#include "bench/heap_probe.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_liveBlocks{0};
std::atomic<long long> g_allocations{0};

// Each block is preceded by its size, padded to keep the alignment malloc
// gives.
constexpr size_t kHeader = 16;

void* Allocate(size_t size) {
  void* raw = std::malloc(size + kHeader);
  if (!raw) throw std::bad_alloc();
  *static_cast<size_t*>(raw) = size;
  g_liveBytes += static_cast<long long>(size);
  ++g_liveBlocks;
  ++g_allocations;
  return static_cast<char*>(raw) + kHeader;
}

void Release(void* p) {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  g_liveBytes -= static_cast<long long>(*static_cast<size_t*>(raw));
  --g_liveBlocks;
  std::free(raw);
}

struct HeapFigures {
  long long busyBytes = 0;
  long long busyBlocks = 0;
  long long committed = 0;
};

HeapFigures Walk(HANDLE heap) {
  HeapFigures f;
  if (!heap || !HeapLock(heap)) return f;
  PROCESS_HEAP_ENTRY entry = {};
  while (HeapWalk(heap, &entry)) {
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
      f.busyBytes += static_cast<long long>(entry.cbData);
      ++f.busyBlocks;
    }
    if (entry.wFlags & PROCESS_HEAP_REGION) f.committed += entry.Region.dwCommittedSize;
  }
  HeapUnlock(heap);
  return f;
}

extern "C" __declspec(dllimport) intptr_t __cdecl _get_heap_handle(void);

HANDLE RuntimeHeap() { return reinterpret_cast<HANDLE>(_get_heap_handle()); }

long long OtherHeapsBusyBytes() {
  HANDLE heaps[64];
  const DWORD n = GetProcessHeaps(64, heaps);
  long long bytes = 0;
  for (DWORD i = 0; i < n && i < 64; ++i)
    if (heaps[i] != GetProcessHeap() && heaps[i] != RuntimeHeap())
      bytes += Walk(heaps[i]).busyBytes;
  return bytes;
}

// The figures, by wParam, in the order of kHeapProbeFigures; -1 for an
// unknown one.
LRESULT Figure(WPARAM which) {
  switch (which) {
    case 0: return static_cast<LRESULT>(g_liveBytes.load());
    case 1: return static_cast<LRESULT>(g_liveBlocks.load());
    case 2: return static_cast<LRESULT>(g_allocations.load());
    case 3: return static_cast<LRESULT>(Walk(RuntimeHeap()).busyBytes);
    case 4: return static_cast<LRESULT>(Walk(RuntimeHeap()).busyBlocks);
    case 5: return static_cast<LRESULT>(Walk(RuntimeHeap()).committed);
    case 6: return static_cast<LRESULT>(Walk(GetProcessHeap()).busyBytes);
    case 7: return static_cast<LRESULT>(Walk(GetProcessHeap()).busyBlocks);
    case 8: return static_cast<LRESULT>(Walk(GetProcessHeap()).committed);
    case 9: return static_cast<LRESULT>(OtherHeapsBusyBytes());
    default: return -1;
  }
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kHeapProbeMessage) return Figure(wParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

// Made before wWinMain, on the thread that runs the message loop.
struct ProbeWindow {
  ProbeWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kHeapProbeClass;
    RegisterClassW(&wc);
    CreateWindowExW(0, kHeapProbeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                    nullptr);
  }
} g_probeWindow;

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
