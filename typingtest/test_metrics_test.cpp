#include "typingtest/test_metrics.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "progress/history.h"
#include "testing/fake_test_window.h"

namespace {

TEST(Counts, LineBreaksCharactersAndLines) {
  struct Case {
    std::u16string text;
    int32_t lineBreaks, characters, lines;
  } cases[] = {
      {u"", 0, 0, 0},
      {u"one line", 0, 8, 0},
      {u"a\r\nb", 1, 3, 2},
      {u"ab\r\ncd\r\nef", 2, 7, 3},
      {u"\r\n\r\n", 2, 1, 3},
      {u"a\r\r\nb", 1, 4, 2},   // a CR alone is a character
      {u"a\n\rb", 0, 4, 0},     // LF CR is no line break
      {u"end\r\n", 1, 4, 2},
  };
  for (const Case& c : cases) {
    const TextCounts got = CountTypedText(c.text);
    EXPECT_EQ(got.lineBreaks, c.lineBreaks) << Utf16ToUtf8(c.text);
    EXPECT_EQ(got.characters, c.characters) << Utf16ToUtf8(c.text);
    EXPECT_EQ(got.lines, c.lines) << Utf16ToUtf8(c.text);
  }
}

// The same reference typed to completion (the last character not yet in the
// typing area) and stopped with F6 after everything was typed.
TEST(Counts, CompletionAgainstF6) {
  struct Case {
    std::u16string reference;
    int32_t atCompletion, withF6, lineBreaks;
  } cases[] = {
      {u"ab cd.", 5, 6, 0},
      {u"a b\r\nc d\r\ne f", 9, 10, 2},
  };
  for (const Case& c : cases) {
    const std::u16string typed = c.reference.substr(0, c.reference.size() - 1);
    const TextCounts completion = CountTypedText(typed);
    EXPECT_EQ(completion.characters, c.atCompletion);
    EXPECT_EQ(CountTypedText(c.reference).characters, c.withF6);
    TestResult r = MeasureTyping(60000, typed, 0, 3, false).result;
    EXPECT_EQ(ComputeAlternativeMetrics(r, 3, false).charactersWithEnter,
              c.atCompletion + c.lineBreaks);
  }
}

TEST(Counts, Excerpt) {
  struct Case {
    std::u16string text, excerpt;
  } cases[] = {
      {u"one two three four", u"one two three..."},
      {u"one two three", u"one two three..."},
      {u"one two", u""},
      {u"one", u""},
      {u"", u""},
      {u"a  b", u"a  b..."},
      {u" x y z", u" x y..."},
      {u"one two three\r\nfour five", u"one two three\r\nfour..."},
  };
  for (const Case& c : cases) EXPECT_EQ(TextExcerpt(c.text), c.excerpt) << Utf16ToUtf8(c.text);
}

std::u16string Spaced(size_t characters) {
  std::u16string text(characters, u'x');
  for (size_t i = 5; i < characters; i += 6) text[i] = u' ';
  return text;
}

TEST(Measure, RowsOfAStop) {
  struct Case {
    const char* name;
    uint32_t elapsed;
    std::u16string typed;
    int16_t errors;
    size_t tableWords;
    bool natural;
    std::u16string values[kResultRows];
  } cases[] = {
      {"90 s and 250 characters", 90000, Spaced(250), 3, 40, false,
       {u"1.50", u"166.67", u"250", u"50", u"33.33", u"3"}},
      {"52 characters give 10 typical words", 60000, Spaced(52), 0, 7, false,
       {u"1.00", u"52.00", u"52", u"10", u"10.00", u"0"}},
      {"49 characters give 9", 60000, Spaced(49), 0, 7, false,
       {u"1.00", u"49.00", u"49", u"9", u"9.00", u"0"}},
      {"natural count: every word of the table", 30000, Spaced(49), 2, 7, true,
       {u"0.50", u"98.00", u"49", u"7", u"14.00", u"2"}},
      {"a stop within one tick", 0, u"ab cd", 1, 2, false,
       {u"0.00", u"0.00", u"5", u"1", u"0.00", u"1"}},
      {"no space: rows 3 to 5 are not given", 30000, u"abc", 4, 2, false,
       {u"0.50", u"6.00", u"3", u"", u"", u""}},
  };
  for (const Case& c : cases) {
    const TestMeasure m = MeasureTyping(c.elapsed, c.typed, c.errors, c.tableWords, c.natural);
    const std::u16string got[] = {m.result.time, m.result.cpm,  m.result.characters,
                                  m.result.words, m.result.wpm, m.result.errors};
    for (int row = 0; row < kResultRows; ++row) EXPECT_EQ(got[row], c.values[row]) << c.name << " row " << row;
  }
}

// The integer rate: what "%.2f" shows of the same stop, cut after two
// decimals instead of rounded, so that a figure shown as the target is one.
TEST(Measure, HundredthsPerMinuteInIntegers) {
  struct Case {
    int64_t count;
    uint32_t ms;
    int64_t hundredths;
    const char16_t* shown;  // the test's row for the same figures
  } cases[] = {
      {100, 60000, 10000, u"100.00"},
      {100, 60001, 9999, u"100.00"},  // 99.998...: the row rounds it up to the target
      {250, 90000, 16666, u"166.67"},
      {1, 7, 857142, u"8571.43"},
      {0, 5000, 0, u"0.00"},
      {5, 0, 0, u"0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HundredthsPerMinute(c.count, c.ms), c.hundredths) << c.count << " in " << c.ms;
    std::u16string typed(static_cast<size_t>(c.count), u'x');
    EXPECT_EQ(MeasureTyping(c.ms, typed, 0, 1, false).result.cpm, c.shown);
  }
}

TEST(Measure, MinutesAsFloatAndLines) {
  const TestMeasure m = MeasureTyping(90000, u"ab\r\ncd ef\r\ngh", 0, 4, false);
  EXPECT_EQ(m.result.minutes, 1.5f);
  EXPECT_EQ(m.result.lines, 3);
  EXPECT_TRUE(m.hasSpace);
  EXPECT_EQ(TypingMinutes(90000), 90000 * 0.001 * 0.016666666666666666);
}

// Figures whose exact value sits at or next to a rounding boundary of "%.2f".
// Computed with excess precision (the x87 way of a 32-bit build without
// SSE2), each of them comes out one hundredth lower than here: the 32-bit and
// 64-bit builds must show, log and record the same texts.
TEST(Measure, FiguresAtRoundingBoundariesAreTheSameOnEveryBuild) {
  struct Case {
    const char* name;
    uint32_t elapsed;
    int characters;
    bool natural;
    size_t tableWords;
    const char16_t* time;
    const char16_t* cpm;
    const char16_t* wpm;
    const char16_t* cpmWithEnter;
    const char16_t* otherWpm;
  } cases[] = {
      // 352 s is 5.8666... minutes: 605 / it is 103.125 exactly, and the
      // double just above it.
      {"CPM at a half", 352000, 605, false, 37, u"5.87", u"103.13", u"20.62", u"103.12", u"6.31"},
      {"CPM at a half, lower", 352000, 143, false, 37, u"5.87", u"24.38", u"4.77", u"24.38", u"6.31"},
      // 59 / 5 = 11 typical words: 11 / 5.8666... = 1.875.
      {"WPM at a half", 352000, 59, false, 37, u"5.87", u"10.06", u"1.88", u"10.06", u"6.31"},
      // 32 s as a 32-bit float is 0.53333336 minutes: 73 and 37 over it are
      // 136.875 and 69.375 in float arithmetic.
      {"log's CPM with Enter at a half", 32000, 73, false, 37, u"0.53", u"136.88", u"26.25", u"136.88",
       u"69.38"},
      {"log's other WPM at a half", 32000, 10, false, 37, u"0.53", u"18.75", u"3.75", u"18.75", u"69.38"},
  };
  for (const Case& c : cases) {
    std::u16string typed(static_cast<size_t>(c.characters), u'a');
    typed[1] = u' ';
    const TestMeasure m = MeasureTyping(c.elapsed, typed, 0, c.tableWords, c.natural);
    const AlternativeMetrics a = ComputeAlternativeMetrics(m.result, c.tableWords, c.natural);
    EXPECT_EQ(m.result.time, c.time) << c.name;
    EXPECT_EQ(m.result.cpm, c.cpm) << c.name;
    EXPECT_EQ(m.result.wpm, c.wpm) << c.name;
    EXPECT_EQ(a.cpmWithEnter, c.cpmWithEnter) << c.name;
    EXPECT_EQ(a.otherWpm, c.otherWpm) << c.name;

    // The history row carries the same texts.
    HistoryEntry e;
    e.when = {2026, 12, 17, 4, 9, 30, 0};
    e.sample = u"s.txt";
    e.minutes = m.result.time;
    e.characters = m.result.characters;
    e.cpm = m.result.cpm;
    e.words = m.result.words;
    e.wpm = m.result.wpm;
    e.errors = m.result.errors;
    e.keystrokes = 64;
    e.keyErrors = 3;  // 61 / 64 = 95.3125%
    const std::string row = Progress_FormatHistoryRow(e);
    const std::string figures = "," + NarrowAscii(c.time) + "," + std::to_string(c.characters) + "," +
                                NarrowAscii(c.cpm) + ",";
    EXPECT_NE(row.find(figures), std::string::npos) << c.name << ": " << row;
    EXPECT_NE(row.find("," + NarrowAscii(c.wpm) + ",0,64,95.31\r\n"), std::string::npos) << c.name << ": " << row;
  }
}

TEST(Measure, AlternativeMetricsShowTheOtherWordCount) {
  // 52 characters on 2 lines in 1.5 minutes, 12 words in the table.
  TestResult r;
  r.characters = u"52";
  r.lines = 2;
  r.minutes = 1.5f;
  struct Case {
    bool natural;
    int wordsCaption;
    int32_t words;
    int wpmCaption;
    std::u16string wpm;
  } cases[] = {
      // Natural on: the log shows the typical count, its rate not truncated
      // (10.4 / 1.5, not 10 / 1.5).
      {true, mode4id::kStrWordsTwc, 10, mode4id::kStrWpmTwc, u"6.93"},
      {false, mode4id::kStrWordsNwc, 12, mode4id::kStrWpmNwc, u"8.00"},
  };
  for (const Case& c : cases) {
    const AlternativeMetrics a = ComputeAlternativeMetrics(r, 12, c.natural);
    EXPECT_EQ(a.charactersWithEnter, 53);
    EXPECT_EQ(a.cpmWithEnter, u"35.33");
    EXPECT_EQ(a.otherWordsCaption, c.wordsCaption);
    EXPECT_EQ(a.otherWords, c.words);
    EXPECT_EQ(a.otherWpmCaption, c.wpmCaption);
    EXPECT_EQ(a.otherWpm, c.wpm);
  }
  r.minutes = 0.0f;
  EXPECT_EQ(ComputeAlternativeMetrics(r, 12, true).otherWpm, u"0.00");
  EXPECT_EQ(ComputeAlternativeMetrics(r, 12, false).cpmWithEnter, u"0.00");
}

}  // namespace
