// Measuring a stopped test: time, characters, CPM, words, WPM and errors
// for the six result rows, the record handed to the results log, and the
// alternative metrics that only the log shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "typingtest/test_window.h"

struct TestResult {
  std::u16string time;        // minutes, "%.2f"
  std::u16string cpm;         // "%.2f"
  std::u16string characters;  // "%d"
  std::u16string words;       // "%d"
  std::u16string wpm;         // "%.2f"
  std::u16string errors;      // "%d"
  std::u16string excerpt;     // first words of the typed text
  float minutes = 0.0f;
  int32_t lines = 0;
};

// Counts over the typed text.
struct TextCounts {
  int32_t lineBreaks = 0;  // CR LF pairs
  int32_t characters = 0;  // n, or n - 2k + 1 with k line breaks
  int32_t lines = 0;       // 0 without line breaks, else k + 1
};
TextCounts CountTypedText(const std::u16string& typed);
// Empty below two spaces; the whole text + "..." with two; the text before
// the third space + "..." with more.
std::u16string TextExcerpt(const std::u16string& typed);
// Elapsed milliseconds to minutes.
double TypingMinutes(uint32_t elapsedMs);
// Words of the typical count: characters / 5, rounded down.
int32_t TypicalWordCount(int32_t characters);
// A count per minute times 100, rounded down, in integers: the same figure
// on every build, for decisions at a boundary (the lessons' target speed).
// 0 without time.
int64_t HundredthsPerMinute(int64_t count, uint32_t elapsedMs);

// What a stop shows and records, from its inputs. Rows 3 to 5 (words, WPM,
// errors) are filled only when the typed text holds a space; a stop within
// one tick shows its rates as 0.00.
struct TestMeasure {
  TestResult result;
  bool hasSpace = false;
};
TestMeasure MeasureTyping(uint32_t elapsedMs, const std::u16string& typed, int16_t totalErrors,
                          size_t testWordCount, bool naturalWordCount);

// The two log lines the screen does not show, and the two below them.
struct AlternativeMetrics {
  int32_t charactersWithEnter = 0;
  std::u16string cpmWithEnter;  // "%.2f"
  int otherWordsCaption = 0;    // string id 1071 (NWC) or 1072 (TWC)
  int32_t otherWords = 0;
  int otherWpmCaption = 0;      // string id 1073 (NWC) or 1074 (TWC)
  std::u16string otherWpm;      // "%.2f"
};
AlternativeMetrics ComputeAlternativeMetrics(const TestResult& result, size_t testWordCount,
                                            bool naturalWordCount);

// The stop of a test that shows, logs and records these is the test flow's
// ShowResults (typingtest/test_flow.h).

// "%.2f" and "%d", with a full stop as the decimal separator.
std::u16string FormatFixed2(double value);
std::u16string FormatInt(long value);
