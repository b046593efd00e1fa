/*
 * Formats timestamped trace lines and appends them to the trace file while an atomic switch is
 * non-zero. A mutex serializes the appends, so lines from different threads each land whole. Each
 * append opens, seeks, writes and closes the file.
 */
#include "base/trace.h"

#include <atomic>
#include <cstdio>
#include <mutex>


const char16_t kTraceFileName[] = u"KW_TraceFile.txt";

namespace {
std::mutex g_traceLock;
// Read by the logo worker as well as the window thread.
std::atomic<int32_t> g_switch{0};
constexpr size_t kMaxMessage = 76;
}  // namespace

// Fields are zero-padded. February 3, 2012 at 9:05:07 gives "02/03/2012,09:05:07". A message cut
// to 76 characters makes a line of 19 + 2 + 76 + 2 = 99 bytes. A null message is treated as empty.
std::string FormatTraceLine(const kwsys::LocalTime& t, const char* message) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d,%02d:%02d:%02d", t.month, t.day, t.year,
                t.hour, t.minute, t.second);
  std::string msg(message ? message : "");
  if (msg.size() > kMaxMessage) msg.resize(kMaxMessage);
  std::string line(stamp);
  line += ": ";
  line += msg;
  line += "\r\n";
  return line;
}

void App_TraceLog(const char* message) {
  const kwsys::LocalTime now = kwsys::Now();
  // The clock is read before the switch is tested, so even with tracing off each call reads the
  // local time.
  if (g_switch.load() == 0) return;
  const std::string line = FormatTraceLine(now, message);
  std::lock_guard<std::mutex> hold(g_traceLock);
  kwsys::AppendToFile(kTraceFileName, line);  // a lost line is not reported
}

void SetTraceSwitch(int32_t debug) { g_switch.store(debug); }

int32_t App_TraceSwitch() { return g_switch.load(); }

void TraceEnter(const char* operation) {
  if (g_switch.load() == 0) return;
  // The switch is tested here too, so no string is built while tracing is off.
  App_TraceLog((std::string(operation) + " Entered").c_str());
}

void TraceExit(const char* operation) {
  if (g_switch.load() == 0) return;
  App_TraceLog((std::string(operation) + " Exited").c_str());
}
