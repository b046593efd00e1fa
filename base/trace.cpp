#include "base/trace.h"

#include <cstdio>
#include <mutex>


const char16_t kTraceFileName[] = u"KW_TraceFile.txt";

namespace {
std::mutex g_traceLock;
const int32_t kOff = 0;
const int32_t* g_switch = &kOff;
constexpr size_t kMaxMessage = 76;
}  // namespace

std::string App_FormatTraceLine(const kwsys::LocalTime& t, const char* message) {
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
  if (!*g_switch) return;
  const std::string line = App_FormatTraceLine(now, message);
  std::lock_guard<std::mutex> hold(g_traceLock);
  kwsys::AppendToFile(kTraceFileName, line);  // a lost line is not reported
}

void App_SetTraceSwitch(const int32_t* flag) { g_switch = flag ? flag : &kOff; }

void App_TraceEnter(const char* operation) {
  if (!*g_switch) return;
  App_TraceLog((std::string(operation) + " Entered").c_str());
}

void App_TraceExit(const char* operation) {
  if (!*g_switch) return;
  App_TraceLog((std::string(operation) + " Exited").c_str());
}
