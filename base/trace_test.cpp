/*
 * Tests the trace line format and the trace log inside a scratch directory. With the switch off
 * nothing is written, with it on lines are appended below earlier ones, and two concurrent writers
 * never split a line. TraceSwitch sets the switch value for each test.
 */
#include "base/trace.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "testing/trace_switch.h"
#include "testing/testutil.h"

namespace {


TEST(TraceLine, FormatsStampAndMessage) {
  struct Case {
    kwsys::LocalTime time;
    const char* message;
    const char* expected;
  } cases[] = {
      {{2013, 1, 1, 2, 0, 0, 0}, "_tWinMain Entered", "01/01/2013,00:00:00: _tWinMain Entered\r\n"},
      {{2012, 2, 3, 5, 9, 5, 7}, "x", "02/03/2012,09:05:07: x\r\n"},
      {{2026, 12, 31, 4, 23, 59, 59}, "", "12/31/2026,23:59:59: \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTraceLine(c.time, c.message), c.expected);
}

// The stamp takes 19 bytes, ": " takes 2, the cut message 76 and "\r\n" 2, for 99 in all.
TEST(TraceLine, LongMessageIsCutSoTheLineFitsInOneHundredBytes) {
  const std::string message(150, 'm');
  const std::string line = FormatTraceLine({2020, 6, 15, 1, 12, 30, 45}, message.c_str());
  EXPECT_EQ(line.size(), 19u + 2u + 76u + 2u);
  EXPECT_LE(line.size(), 100u);
  EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
}

// The second half shows that an existing file is left byte for byte unchanged while tracing is
// off.
TEST(TraceLog, WritesNothingWhenDebugIsOff) {
  kwtest::ScratchDir dir;
  kwtest::TraceSwitch off(0);
  App_TraceLog("App_InitInstance Entered");
  EXPECT_FALSE(kwtest::Exists(dir.File(kTraceFileName)));

  kwtest::WriteBytes(dir.File(kTraceFileName), "earlier run\r\n");
  TraceEnter("OnMenuMode4");
  EXPECT_EQ(kwtest::ReadBytes(dir.File(kTraceFileName)), "earlier run\r\n");
}

TEST(TraceLog, AppendsBelowEarlierLines) {
  kwtest::ScratchDir dir;
  kwtest::TraceSwitch on(1);
  kwtest::WriteBytes(dir.File(kTraceFileName), "01/01/2013,00:00:00: earlier run\r\n");
  TraceEnter("Mode4_LoadFile");
  TraceExit("Mode4_LoadFile");
  const std::string text = kwtest::ReadBytes(dir.File(kTraceFileName));
  // Only the earlier line is matched literally. The two new lines accept any stamp, because they
  // carry the live clock time.
  const std::regex shape(
      "01/01/2013,00:00:00: earlier run\r\n"
      "\\d\\d/\\d\\d/\\d{4},\\d\\d:\\d\\d:\\d\\d: Mode4_LoadFile Entered\r\n"
      "\\d\\d/\\d\\d/\\d{4},\\d\\d:\\d\\d:\\d\\d: Mode4_LoadFile Exited\r\n");
  EXPECT_TRUE(std::regex_match(text, shape)) << text;
}

// Each of two threads appends 300 lines. Every line read back must match one message whole, and
// there must be exactly 600 of them.
TEST(TraceLog, LinesOfTwoThreadsNeverInterleave) {
  kwtest::ScratchDir dir;
  kwtest::TraceSwitch on(1);
  constexpr int kLines = 300;
  auto writer = [](const char* message) {
    for (int i = 0; i < kLines; ++i) App_TraceLog(message);
  };
  std::thread ui(writer, "App_InitInstance Entered");
  std::thread worker(writer, "App_ThreadProc_ShowLogo: no internet connection");
  ui.join();
  worker.join();

  std::istringstream in(kwtest::ReadBytes(dir.File(kTraceFileName)));
  // getline splits at "\n" and leaves the "\r" at the end of each line, so the pattern ends with
  // it.
  const std::regex line(
      "\\d\\d/\\d\\d/\\d{4},\\d\\d:\\d\\d:\\d\\d: "
      "(App_InitInstance Entered|App_ThreadProc_ShowLogo: no internet connection)\r");
  int count = 0;
  std::string text;
  while (std::getline(in, text)) {
    // ASSERT stops the test at the first broken line instead of reporting each one.
    ASSERT_TRUE(std::regex_match(text, line)) << "broken line: " << text;
    ++count;
  }
  EXPECT_EQ(count, 2 * kLines);
}

}  // namespace
