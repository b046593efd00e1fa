// Gives the trace switch a value for the guard's lifetime and puts the old
// value back at its end, so that a test that traces leaves tracing off for
// the next one.
#pragma once

#include <cstdint>

#include "base/trace.h"

namespace kwtest {

class TraceSwitch {
 public:
  explicit TraceSwitch(int32_t debug) : saved_(App_TraceSwitch()) { SetTraceSwitch(debug); }
  ~TraceSwitch() { SetTraceSwitch(saved_); }
  TraceSwitch(const TraceSwitch&) = delete;
  TraceSwitch& operator=(const TraceSwitch&) = delete;

 private:
  int32_t saved_;
};

}  // namespace kwtest
