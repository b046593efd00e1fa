// Diagnostic trace: "KW_TraceFile.txt" in the current directory, one line per
// entry, written only while the Debug setting is on.
#pragma once

#include <cstdint>
#include <string>

#include "base/sys.h"

// "MM/DD/YYYY,HH:MM:SS: message\r\n"; the message is cut at 76 characters so
// that a line never exceeds 100 bytes.
std::string FormatTraceLine(const kwsys::LocalTime& time, const char* message);

// Appends one line when Debug is on. Safe to call from any thread: each line
// is appended whole, in one open-seek-write-close, never interleaved.
void App_TraceLog(const char* message);

// Convenience for the "Name Entered" / "Name Exited" convention. The names
// are the trace log's own (_tWinMain, App_InitInstance, Mode4_LoadFile...),
// which readers of the log know: they stay as they are when the code that
// writes them moves or is renamed.
void TraceEnter(const char* operation);
void TraceExit(const char* operation);

extern const char16_t kTraceFileName[];  // u"KW_TraceFile.txt"

// The trace's switch: the Debug setting's value, tracing on while it is
// non-zero. The settings loader sets it once Debug is read; until then, and
// in programs without settings, it is 0. Read and set from any thread.
void SetTraceSwitch(int32_t debug);
int32_t App_TraceSwitch();
