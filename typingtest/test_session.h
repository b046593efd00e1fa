// The test session: what the test mode keeps while the program runs, in one
// object that the trainer owns and hands to the test flow of each test
// screen.
#pragma once

#include <string>
#include <vector>

#include "typingtest/sample_text.h"
#include "typingtest/test_state.h"

struct TestSession {
  // The running test: started, stopped, timed, counted.
  TestStateRecord TestState;
  // The loaded sample text without its byte-order mark.
  std::u16string ReferenceText;
  // Rebuilt from the reference text by every successful load; the test
  // writes times and errors into it, the statistics and the dump re-sort it
  // in place.
  std::vector<TestWord> TestWordTable;
  // Where the word dump goes: "c:\TestResults.txt". Tests point it elsewhere.
  std::u16string WordDumpPath = u"c:\\TestResults.txt";
};
