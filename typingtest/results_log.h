// The files that record tests: the results log "ResultsLog.txt", the HTML
// report "Report.htm" and the word dump "c:\TestResults.txt". None of them
// reports a failure to write; the program goes on.
#pragma once

#include <string>
#include <vector>

#include "base/sys.h"
#include "typingtest/sample_text.h"
#include "typingtest/test_metrics.h"
#include "typingtest/test_window.h"

extern const char16_t kResultsLogFile[];  // u"ResultsLog.txt"
extern const char16_t kReportFile[];      // u"Report.htm"
// The word dump goes to the test session's WordDumpPath (c:\TestResults.txt).

// Captions, values, the weekday and the excerpt are converted into 100-byte
// buffers, the report's two column heads into 50-byte ones: at most 99 or 49
// bytes of UTF-8, cut before the first character that does not fit whole.
constexpr size_t kUtf8ValueBytes = 99;
constexpr size_t kUtf8HeadBytes = 49;
std::string CutUtf8(const std::u16string& text, size_t maxBytes);

// "MM/DD/YY" in English (and any other language value), "DD/MM/YY" in
// French and Russian; "HH:MM".
std::string FormatLogDate(const kwsys::LocalTime& time, int language);
std::string FormatLogTime(const kwsys::LocalTime& time);

// The twelve lines of one log entry, in UTF-8, with the captions of their
// language; testWordCount and naturalWordCount decide the alternative
// metrics.
std::string FormatLogEntry(const TestResult& result, const kwsys::LocalTime& time,
                                 const Captions& captions, size_t testWordCount,
                                 bool naturalWordCount);

// The report from the six value texts of the result rows. siteUrl, when not
// empty, is shown as a link in the footer.
std::string FormatHtmlReport(const std::u16string (&values)[kResultRows],
                                   const kwsys::LocalTime& time, const std::u16string& siteUrl,
                                   const Captions& captions);

// Sorts the table by length, longest first, and returns the dump: per entry
// "<word> <errors> \r\n" in UTF-16LE without a mark. Entries of equal length
// keep their order.
std::string FormatWordDump(std::vector<TestWord>& table);

// Appending to the log, writing the report and the dump from a test are the
// test flow's (UpdateLog, CreateHtmlReport, WriteWordDump:
// typingtest/test_flow.h).
