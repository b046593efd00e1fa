// What bench/heap_probe_win.cpp (in a measurement build of the trainer) and
// bench/kwdrive_win.cpp agree on: the probe's message-only window, the
// message it answers, and its figures, by the wParam that asks for each.
#pragma once

#include <windows.h>

constexpr wchar_t kHeapProbeClass[] = L"KWHeapProbe";
constexpr UINT kHeapProbeMessage = WM_APP + 0x3F0;

// The C++ heap's live bytes, blocks and allocations so far; the C runtime
// heap's busy bytes, blocks and committed bytes; the same of the process
// heap; the busy bytes of every other heap.
constexpr const char* kHeapProbeFigures[] = {
    "cxx_bytes",      "cxx_blocks",   "cxx_allocations", "crt_heap",          "crt_blocks",
    "crt_committed",  "process_heap", "process_blocks",  "process_committed", "other_heaps"};
