// Keeps what the quality tests set process-wide from one row to the next:
// the trace switch (off) and the rewrite fault hook (none) are put back when
// the guard ends. The trainer's own state lives in each row's objects.
#pragma once

#include <string>
#include <vector>

#include "base/sys.h"
#include "drill/custom_words.h"
#include "testing/trace_switch.h"

namespace kwquality {

class GlobalsGuard {
 public:
  GlobalsGuard() { kwsys::SetReplaceFaultHook(nullptr); }
  ~GlobalsGuard() { kwsys::SetReplaceFaultHook(nullptr); }
  GlobalsGuard(const GlobalsGuard&) = delete;
  GlobalsGuard& operator=(const GlobalsGuard&) = delete;

 private:
  kwtest::TraceSwitch trace_{0};
};

// A custom word table of the given words, statistics at 0.
inline std::vector<CustomWordRecord> CustomTable(const std::vector<std::u16string>& words) {
  std::vector<CustomWordRecord> table;
  for (const std::u16string& w : words) {
    CustomWordRecord r;
    r.word = w;
    r.length = static_cast<int32_t>(w.size());
    table.push_back(r);
  }
  return table;
}

}  // namespace kwquality
