// The state of the running test.
#pragma once

#include <cstdint>

struct TestStateRecord {
  bool TestRunning = false;        // a test is being timed
  bool ResultsPanelShown = false;  // the last stop was by completion
  uint32_t startTick = 0;
  uint32_t endTick = 0;
  uint32_t keystrokeCount = 0;     // characters since the last start or Clear Test Area
  int16_t totalErrors = 0;
};
