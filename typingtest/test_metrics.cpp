/*
 * Turns a stopped test's typed text and elapsed milliseconds into result figures, which
 * TestFlow::ShowResults shows and keeps. ShowResults reads the typing area and hands the tick
 * difference, error count and word table size to MeasureTyping, which builds a TestResult of
 * formatted texts. Only typed text holding a space goes on to the log, word dump and progress
 * record. ComputeAlternativeMetrics works later from a finished TestResult.
 */
#include "typingtest/test_metrics.h"

#include <cstdio>
#include <cstdlib>

#include "progress/test_progress.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "base/text.h"
#include "typingtest/results_log.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_flow.h"

namespace {

size_t CountSpaces(const std::u16string& text) {
  size_t spaces = 0;
  for (char16_t c : text)
    if (c == u' ') ++spaces;
  return spaces;
}

// A start and a stop within one tick leave no time to divide by; the rates
// then read 0.00 rather than "inf" or "nan".
double PerMinute(double count, double minutes) { return minutes > 0.0 ? count / minutes : 0.0; }
float PerMinute(float count, float minutes) { return minutes > 0.0f ? count / minutes : 0.0f; }

}  // namespace

std::u16string FormatFixed2(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return WidenAscii(buf);
}

std::u16string FormatInt(long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", value);
  return WidenAscii(buf);
}

// A text without CR LF reports 0 lines, not 1. With k pairs, each pair counts as one character,
// and one more is added: 22 units with one CR LF give 22 - 2 + 1 = 21 characters and 2 lines.
TextCounts CountTypedText(const std::u16string& typed) {
  TextCounts counts;
  for (size_t at = typed.find(u"\r\n"); at != std::u16string::npos; at = typed.find(u"\r\n", at + 1))
    ++counts.lineBreaks;
  const int32_t n = static_cast<int32_t>(typed.size());
  const int32_t k = counts.lineBreaks;
  counts.characters = k == 0 ? n : n - 2 * k + 1;
  counts.lines = k == 0 ? 0 : k + 1;
  return counts;
}

// With three or more spaces, this is the text before the third space plus "...". With exactly two,
// it is the whole text plus "...". With fewer, it is empty. "Go on, (now).\r\nBe here" gives "Go
// on, (now).\r\nBe...".
std::u16string TextExcerpt(const std::u16string& typed) {
  size_t spaces = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != u' ') continue;
    if (++spaces == 3) return typed.substr(0, i) + u"...";
  }
  return spaces == 2 ? typed + u"..." : std::u16string();
}

// 2300 ms give 0.0383 minutes, shown as "0.04".
double TypingMinutes(uint32_t elapsedMs) { return elapsedMs * 0.001 * 0.016666666666666666; }

// Five characters make a word, truncated: 21 characters give 4.
int32_t TypicalWordCount(int32_t characters) {
  return static_cast<int32_t>(characters * 0.2);
}

// The count per minute times one hundred, truncated: 21 over 2300 ms gives 126000000 / 2300 =
// 54782. Zero ms gives 0.
int64_t HundredthsPerMinute(int64_t count, uint32_t elapsedMs) {
  return elapsedMs == 0 ? 0 : count * 6000000 / static_cast<int64_t>(elapsedMs);
}

TestMeasure MeasureTyping(uint32_t elapsedMs, const std::u16string& typed, int16_t totalErrors,
                          size_t testWordCount, bool naturalWordCount) {
  TestMeasure m;
  TestResult& r = m.result;
  const double minutes = TypingMinutes(elapsedMs);
  r.minutes = static_cast<float>(minutes);
  r.time = FormatFixed2(minutes);

  const TextCounts counts = CountTypedText(typed);
  r.lines = counts.lines;
  r.excerpt = TextExcerpt(typed);
  r.cpm = FormatFixed2(PerMinute(static_cast<double>(counts.characters), minutes));
  r.characters = FormatInt(counts.characters);

  m.hasSpace = CountSpaces(typed) > 0;
  // Without a space, the words, WPM and errors texts keep their defaults.
  if (!m.hasSpace) return m;

  const int16_t words = static_cast<int16_t>(
      naturalWordCount ? static_cast<int32_t>(testWordCount) : TypicalWordCount(counts.characters));
  r.words = FormatInt(words);
  r.wpm = FormatFixed2(PerMinute(static_cast<double>(words), minutes));
  r.errors = FormatInt(totalErrors);
  return m;
}

AlternativeMetrics ComputeAlternativeMetrics(const TestResult& result, size_t testWordCount,
                                            bool naturalWordCount) {
  AlternativeMetrics a;
  // The character count is read back from its text. Lines minus one is the number of line breaks,
  // added back as Enter presses: 21 characters and 2 lines give 22, or 573.91 per minute over
  // 0.0383 minutes.
  const int32_t c = static_cast<int32_t>(std::strtol(NarrowAscii(result.characters).c_str(), nullptr, 10));
  const int32_t k = result.lines > 0 ? result.lines - 1 : 0;
  const float mf = result.minutes;
  a.charactersWithEnter = c + k;
  a.cpmWithEnter = FormatFixed2(PerMinute(static_cast<float>(c + k), mf));
  // Reports the count MeasureTyping did not use. With natural counting on, that is five characters
  // per word, untruncated in the rate. Otherwise it is the word table size: 5 words over 0.0383
  // minutes give 130.43.
  if (naturalWordCount) {
    a.otherWordsCaption = mode4id::kStrWordsTwc;
    a.otherWords = TypicalWordCount(c);
    a.otherWpmCaption = mode4id::kStrWpmTwc;
    a.otherWpm = FormatFixed2(PerMinute(c * 0.2, static_cast<double>(mf)));
  } else {
    a.otherWordsCaption = mode4id::kStrWordsNwc;
    a.otherWords = static_cast<int32_t>(testWordCount);
    a.otherWpmCaption = mode4id::kStrWpmNwc;
    a.otherWpm = FormatFixed2(PerMinute(static_cast<float>(testWordCount), mf));
  }
  return a;
}

TestResult TestFlow::ShowResults() {
  const std::u16string typed = ReadTypingArea();
  const TestStateRecord& state = test_.TestState;
  const TestMeasure m =
      MeasureTyping(state.endTick - state.startTick, typed, state.totalErrors,
                    test_.TestWordTable.size(), settings_.Natural_Word_Count != 0);
  const TestResult& r = m.result;
  const std::u16string* values[kResultRows] = {&r.time, &r.cpm, &r.characters,
                                               &r.words, &r.wpm, &r.errors};
  // Without a space only the first three rows change; the others keep the
  // previous test's texts.
  const int rows = m.hasSpace ? kResultRows : 3;
  const Captions captions = Strings();
  for (int row = 0; row < rows; ++row)
    window_.SetResultRow(row, captions.Text(mode4id::kStrTimeSpent + row), *values[row]);
  if (!m.hasSpace) return r;

  if (settings_.Log_Results) UpdateLog(r);
  WriteWordDump();
  // Progress keeps every counted test, whatever Log_Results says.
  const std::u16string& path = settingsState_.CurrentSampleTestPath;
  // An empty path stands for the language's default test, whose file name the progress entry
  // keeps.
  const std::u16string sample = path.empty() ? DefaultSampleTextPath(settings_.Language) : path;
  progress_.RecordStop({LocalTime(), settings_.Language, App_GetFileName(sample), r.time,
                        r.characters, r.cpm, r.words, r.wpm, r.errors},
                       io_.progress);
  return r;
}
