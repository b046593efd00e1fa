// Helpers shared by the settings tests.
#pragma once

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "base/sys.h"
#include "testing/testutil.h"
#include "base/trace.h"
#include "testing/trace_switch.h"

namespace kwtest {

// Keeps what a settings test sets process-wide from leaking into the next:
// the trace switch, given the value debug for the test, comes back at its
// end, and the rewrite fault hook comes off.
class SettingsStateGuard {
 public:
  explicit SettingsStateGuard(int32_t debug = 0) : trace_(debug) {}
  ~SettingsStateGuard() { kwsys::SetReplaceFaultHook(nullptr); }
  SettingsStateGuard(const SettingsStateGuard&) = delete;
  SettingsStateGuard& operator=(const SettingsStateGuard&) = delete;

 private:
  TraceSwitch trace_;
};

// Lines of a document split at CR LF (the last piece is a line too).
inline std::vector<std::string> CrLfLines(const std::string& doc) {
  std::vector<std::string> out;
  size_t pos = 0;
  for (;;) {
    const size_t end = doc.find("\r\n", pos);
    out.push_back(doc.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return out;
}

// The messages of the trace file in the scratch folder, time stamps removed.
inline std::vector<std::string> TraceMessages(const ScratchDir& dir) {
  std::vector<std::string> out;
  const std::string text = ReadBytes(dir.File(kTraceFileName));
  for (const std::string& line : CrLfLines(text)) {
    constexpr size_t kStamp = 21;  // "MM/DD/YYYY,HH:MM:SS: "
    if (line.size() >= kStamp) out.push_back(line.substr(kStamp));
  }
  return out;
}

}  // namespace kwtest
