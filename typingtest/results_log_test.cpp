/*
 * Checks the result files byte for byte. The stamp, UTF-8 cut and report cases call the formatting
 * functions directly. The log, report and dump cases go through a FakeTestWindow's flow on the
 * Mode4Test fixture, whose scratch folder receives the files. The flow's local time under the
 * fixture gives the same stamp as the direct cases.
 */
#include "typingtest/results_log.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/trace_switch.h"
#include "testing/testutil.h"
#include "base/text.h"
#include "base/trace.h"
#include "testing/fake_test_window.h"

namespace {

// Language values 0 and 9 take the month-first branch. The year 2100 shows "00" because only its
// first two digits are dropped.
TEST(Stamp, DateByLanguageAndTime) {
  struct Case {
    kwsys::LocalTime time;
    int language;
    const char* date;
    const char* clock;
  } cases[] = {
      {{2026, 3, 4, 3, 9, 5, 0}, LangEnglish, "03/04/26", "09:05"},
      {{2026, 3, 4, 3, 9, 5, 0}, LangFrench, "04/03/26", "09:05"},
      {{2026, 3, 4, 3, 9, 5, 0}, LangRussian, "04/03/26", "09:05"},
      {{2026, 3, 4, 3, 9, 5, 0}, 0, "03/04/26", "09:05"},
      {{2026, 3, 4, 3, 9, 5, 0}, 9, "03/04/26", "09:05"},
      {{2009, 12, 31, 4, 23, 59, 59}, LangEnglish, "12/31/09", "23:59"},
      {{2031, 10, 10, 5, 0, 0, 0}, LangFrench, "10/10/31", "00:00"},
      {{2100, 1, 9, 5, 10, 10, 0}, LangEnglish, "01/09/00", "10:10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLogDate(c.time, c.language), c.date);
    EXPECT_EQ(FormatLogTime(c.time), c.clock);
  }
}

TEST(Utf8Cut, CutsAtACharacterBoundary) {
  const std::u16string emoji = u"\U0001F600";  // four bytes, a surrogate pair
  struct Case {
    const char* name;
    std::u16string text;
    size_t maxBytes;
    size_t keptUnits;
  } cases[] = {
      {"short text whole", u"Time spent (min): ", 99, 18},
      {"ASCII cut at 99", std::u16string(120, u'a'), 99, 99},
      {"exactly 99", std::u16string(99, u'a'), 99, 99},
      {"two-byte letters: 49 of them", std::u16string(60, u'é'), 99, 49},
      {"Cyrillic after one ASCII: 1 + 49", u"x" + std::u16string(60, u'ж'), 99, 50},
      {"three-byte characters: 33", std::u16string(40, u'€'), 99, 33},
      {"surrogate pairs are never split", [&] {
         // Thirty pairs make 120 bytes. Twenty-four pairs fit in 96 bytes and a twenty-fifth would
         // make 100, which leaves 48 units.
         std::u16string s;
         for (int i = 0; i < 30; ++i) s += emoji;
         return s;
       }(), 99, 48},
      {"column head into 49 bytes", std::u16string(30, u'é'), 49, 24},
  };
  // 'é' fits 49 times (98 bytes), "x" plus 49 'ж' fills exactly 99, '€' fits 33 × 3 = 99, and 24
  // 'é' fill 48 of 49 bytes.
  for (const Case& c : cases) {
    const std::string got = CutUtf8(c.text, c.maxBytes);
    // Two checks: the byte bound, and that the kept text is exactly a prefix of the input.
    EXPECT_LE(got.size(), c.maxBytes) << c.name;
    EXPECT_EQ(Utf8ToUtf16(got), c.text.substr(0, c.keptUnits)) << c.name;
  }
}

// The string fields are copied into the log as they stand. minutes and lines feed the alternative
// metrics, where the expected 168.00 is 252 / 1.5.
TestResult SampleResult() {
  TestResult r;
  r.time = u"1.50";
  r.cpm = u"166.67";
  r.characters = u"250";
  r.words = u"50";
  r.wpm = u"33.33";
  r.errors = u"3";
  r.excerpt = u"one two three...";
  r.minutes = 1.5f;
  r.lines = 3;
  return r;
}

// Three fixture names over Mode4Test, which supplies the trainer, io, dir and UseText.
class ResultsLog : public kwtest::Mode4Test {};
class HtmlReport : public kwtest::Mode4Test {};
class WordDump : public kwtest::Mode4Test {};

// In the expected text, 32.00 is the 48-word count divided by 1.5 minutes.
const char kEnglishEntry[] =
    "03/04/26, Wednesday, 09:05, (\"one two three...\")\r\n\r\n"
    "Time spent (min):  1.50\r\n"
    "CPM:  166.67\r\n"
    "Characters:  250\r\n"
    "Words typed:  50\r\n"
    "WPM:  33.33\r\n"
    "Total errors count:  3\r\n\r\n"
    "Alternative Metrics\r\n\r\n"
    "Characters (NCC+ENTER):  252\r\n"
    "CPM (NCC+ENTER):  168.00\r\n"
    "Words typed (NWC):  48\r\n"
    "WPM (NWC):  32.00\r\n\r\n";

TEST_F(ResultsLog, EntriesAreAppendedInUtf8) {
  // Forty-eight entries make the word count of the first entry's NWC rows 48.
  AppTest.TestWordTable.assign(48, TestWord());
  // The earlier content must survive at the start, which shows the log is appended to and not
  // rewritten.
  kwtest::WriteBytes(dir.File(u"ResultsLog.txt"), "earlier entry\r\n\r\n");

  kwtest::FakeTestWindow window(trainer, io);
  window.flow.UpdateLog(SampleResult());
  // French gives the day-first date and the French captions. Natural counting switches the
  // alternative rows to TWC, with the result's own 50 words and 33.33 WPM.
  AppSettings.Language = LangFrench;
  AppSettings.Natural_Word_Count = 1;
  TestResult french = SampleResult();
  // The non-ASCII letter must reach the file as its two UTF-8 bytes.
  french.excerpt = u"où va-t-il...";
  window.flow.UpdateLog(french);

  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"ResultsLog.txt")),
            std::string("earlier entry\r\n\r\n") + kEnglishEntry +
                "04/03/26, Mercredi, 09:05, (\"o\xC3\xB9 va-t-il...\")\r\n\r\n"
                "Temps pass\xC3\xA9 (min):  1.50\r\n"
                "CPM:  166.67\r\n"
                "Characters:  250\r\n"
                "Words typed:  50\r\n"
                "WPM:  33.33\r\n"
                "Total errors count:  3\r\n\r\n"
                "M\xC3\xA9triques alternatives\r\n\r\n"
                "Characters (NCC+ENTER):  252\r\n"
                "CPM (NCC+ENTER):  168.00\r\n"
                "Words typed (TWC):  50\r\n"
                "WPM (TWC):  33.33\r\n\r\n");
}

TEST_F(ResultsLog, LongExcerptIsCutWholeCharactersAndTheTraceHasBothLines) {
  // Tracing is switched on so that the trace file is written.
  kwtest::TraceSwitch tracing(1);
  TestResult r = SampleResult();
  // The 98 'a' take 98 bytes and one 'ж' would make 100, so the excerpt ends after the 'a's.
  r.excerpt = std::u16string(98, u'a') + u"жжж...";
  kwtest::FakeTestWindow window(trainer, io);
  window.flow.UpdateLog(r);
  const std::string log = kwtest::ReadBytes(dir.File(u"ResultsLog.txt"));
  EXPECT_EQ(log.substr(0, log.find("\r\n")),
            "03/04/26, Wednesday, 09:05, (\"" + std::string(98, 'a') + "\")");
  const std::string trace = kwtest::ReadBytes(dir.File(kTraceFileName));
  const size_t first = trace.find("Mode4_UpdateLog()\r\n");
  ASSERT_NE(first, std::string::npos);
  // The second search starts after the first hit, so it finds only a second, separate line.
  EXPECT_NE(trace.find("Mode4_UpdateLog()\r\n", first + 1), std::string::npos);
}

TEST_F(ResultsLog, OnlyWhenLogResultsIsOn) {
  UseText(u"ab cd ef");
  // Three tests are run and only the two with Log_Results on may append. Each entry holds
  // "Alternative Metrics" once, so that count is the number of entries.
  for (int32_t logResults : {0, 1, 1}) {
    AppSettings.Log_Results = logResults;
    kwtest::FakeTestWindow window(trainer, io);
    window.flow.StartStopTest();
    window.typingArea = u"ab cd";
    // Set before the second StartStopTest, which ends the test and logs it when allowed.
    window.clock = 60000;
    window.flow.StartStopTest();
  }
  const std::string log = kwtest::ReadBytes(dir.File(u"ResultsLog.txt"));
  size_t entries = 0;
  for (size_t at = log.find("Alternative Metrics"); at != std::string::npos;
       at = log.find("Alternative Metrics", at + 1))
    ++entries;
  EXPECT_EQ(entries, 2u);
}

// Builds the report without the flow from fixed values and the fake string table in English.
std::string ReportFor(const std::u16string& site) {
  const std::u16string values[kResultRows] = {u"1.50", u"166.67", u"250", u"50", u"33.33", u"3"};
  kwtest::FakeStringTable strings;
  return FormatHtmlReport(values, kwsys::LocalTime{2026, 3, 4, 3, 9, 5, 0}, site,
                                Captions{&strings, LangEnglish});
}

const char kReportBody[] =
    "<html>\r\n<head>\r\n"
    "<meta http-equiv='content-type' content='text/html; charset=utf-8'>\r\n"
    "</head>\r\n<body>\r\n"
    "<h3 align='center'>Test Report</h3>\r\n"
    "<hr><p align='center'>03/04/26, Wednesday, 09:05</p>\r\n"
    "<table align='center' border = '1'><tr><td>Mesure</td><td>Value</td></tr>\r\n"
    "<tr><td>Time spent (min): </td><td>1.50</td></tr>\r\n"
    "<tr><td>CPM: </td><td>166.67</td></tr>\r\n"
    "<tr><td>Characters: </td><td>250</td></tr>\r\n"
    "<tr><td>Words typed: </td><td>50</td></tr>\r\n"
    "<tr><td>WPM: </td><td>33.33</td></tr>\r\n"
    "<tr><td>Total errors count: </td><td>3</td></tr>\r\n"
    "</table><br><hr>";

TEST_F(HtmlReport, PartsInOrderWithTheSiteInTheFooter) {
  // An empty address leaves out the footer paragraph entirely.
  EXPECT_EQ(ReportFor(u""), std::string(kReportBody) + "</body></html>");
  EXPECT_EQ(ReportFor(u"http://127.0.0.1:8080"),
            std::string(kReportBody) +
                "<p align='center'><a href='http://127.0.0.1:8080'>http://127.0.0.1:8080</a></p>\r\n"
                "</body></html>");
  // The address comes from the settings file: it cannot leave the attribute.
  const std::string odd = ReportFor(u"http://x/'><script>");
  // The quote and angle brackets come out as entities, so the href stays closed.
  EXPECT_NE(odd.find("href='http://x/&#39;&gt;&lt;script&gt;'"), std::string::npos) << odd;
}

TEST_F(HtmlReport, WrittenFromTheLabelsAndOpenedByItsFullPath) {
  kwtest::TraceSwitch tracing(1);
  // The file is pre-filled with 5000 bytes so the shorter report must replace it whole.
  kwtest::WriteBytes(dir.File(u"Report.htm"), std::string(5000, 'o'));
  kwtest::FakeTestWindow window(trainer, io);
  const std::u16string values[] = {u"1.50", u"166.67", u"250", u"50", u"33.33", u"3"};
  // Only the values are set, with empty captions, because the report's captions come from the
  // string table.
  for (int row = 0; row < kResultRows; ++row) window.SetResultRow(row, u"", values[row]);

  window.flow.CreateHtmlReport(u"");
  EXPECT_EQ(kwtest::ReadBytes(dir.File(u"Report.htm")), std::string(kReportBody) + "</body></html>");
  ASSERT_EQ(window.viewed.size(), 1u);
  // The fake records each path passed to OpenInViewer.
  EXPECT_EQ(window.viewed[0], kwsys::CurrentDirectory() + u"\\Report.htm");
  const std::string trace = kwtest::ReadBytes(dir.File(kTraceFileName));
  EXPECT_NE(trace.find("Mode4_CreateHtmlReport Entered"), std::string::npos);
  EXPECT_NE(trace.find("Mode4_CreateHtmlReport Exited"), std::string::npos);
}

TEST_F(WordDump, LongestFirstInUtf16WithoutAMark) {
  // The 3000 pre-filled bytes must be gone after the rewrite.
  kwtest::WriteBytes(AppTest.WordDumpPath, std::string(3000, 'z'));
  UseText(u"to be, or not to быть: that is");
  AppTest.TestWordTable[3].errors = 2;   // "not"
  AppTest.TestWordTable[5].errors = 0;   // "быть"
  AppTest.TestWordTable[1].errors = 11;  // "be"

  kwtest::FakeTestWindow window(trainer, io);
  window.flow.WriteWordDump();
  // Lengths 4, 3 and 2 come in that order, with ties in text order. The entries whose errors were
  // left unset show -1.
  EXPECT_EQ(kwtest::ReadBytes(AppTest.WordDumpPath),
            kwtest::Utf16LeBytes(u"быть 0 \r\nthat -1 \r\nnot 2 \r\nto -1 \r\nbe 11 \r\n"
                                 u"or -1 \r\nto -1 \r\nis -1 \r\n"));
  // The table keeps the dump's order.
  EXPECT_EQ(AppTest.TestWordTable[0].text, u"быть");
  // The index field moves with its entry, keeping the word's place in the text.
  EXPECT_EQ(AppTest.TestWordTable[0].index, 5);
  EXPECT_EQ(AppTest.TestWordTable.back().text, u"is");
}

}  // namespace
