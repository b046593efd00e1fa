// Helpers shared by the settings tests.
#pragma once

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "base/sys.h"
#include "testing/scoped_value.h"
#include "testing/testutil.h"
#include "base/trace.h"
#include "testing/trace_switch.h"

namespace kwtest {

// Keeps the process-wide settings state of one test from leaking into the
// next: the record, the values at load, the sample text path and the trace
// switch come back at its end, and the rewrite fault hook comes off. Debug
// (and the switch) start at the given value.
class SettingsStateGuard {
 public:
  explicit SettingsStateGuard(int32_t debug = 0) { AppSettings.Debug = debug; }
  ~SettingsStateGuard() { kwsys::SetReplaceFaultHook(nullptr); }

 private:
  ScopedValue<AppSettingsRecord> settings_{AppSettings};
  ScopedValue<SettingsAtLoadRecord> atLoad_{AppSettingsState.AtLoad};
  ScopedValue<std::u16string> samplePath_{AppSettingsState.CurrentSampleTestPath};
  TraceSwitch trace_{AppSettings.Debug};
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
