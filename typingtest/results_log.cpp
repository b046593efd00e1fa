/*
 * Builds the bytes of the three result files and writes them. FormatLogEntry and FormatHtmlReport
 * put together UTF-8 text from the captions of a string table, the date and time stamp and the
 * result values, and CutUtf8 cuts each piece to its buffer limit. The TestFlow methods UpdateLog,
 * CreateHtmlReport and WriteWordDump take their input from the flow's session, settings, window
 * and clock, and pass the bytes to the kwsys append and rewrite calls. FormatWordDump sorts the
 * word table it is given in place, so after WriteWordDump the session's own table is in dump
 * order.
 */
#include "typingtest/results_log.h"

#include <algorithm>
#include <cstdio>

#include "settings/app_settings.h"
#include "base/text.h"
#include "base/trace.h"
#include "typingtest/test_flow.h"

const char16_t kResultsLogFile[] = u"ResultsLog.txt";
const char16_t kReportFile[] = u"Report.htm";

namespace {

// "0%d" below 10, "%d" otherwise.
std::string TwoDigits(int value) {
  char buf[16];
  // Pads single digits only: 9 gives "09" and 23 gives "23". The 16-byte buffer holds the digits
  // of any int.
  std::snprintf(buf, sizeof buf, value < 10 ? "0%d" : "%d", value);
  return buf;
}

// Every caption goes through the same 99-byte cut as the values.
std::string Caption(const Captions& captions, int id) {
  return CutUtf8(captions.Text(id), kUtf8ValueBytes);
}

std::string Weekday(const Captions& captions, const kwsys::LocalTime& time) {
  // A weekday outside 0..6 falls back to Sunday. Wednesday (3) reads string 1037 + 3 = 1040.
  const int day = time.weekday >= 0 && time.weekday <= 6 ? time.weekday : 0;
  return Caption(captions, mode4id::kStrSunday + day);
}

// Used on the site address, which goes into a single-quoted href. Escaping these five characters
// keeps it from closing the attribute or opening a tag.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&#39;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Writes the low byte of each code unit first. A surrogate pair is written as its two units, and
// no byte order mark is added.
void AppendUtf16Le(std::string& out, const std::u16string& text) {
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
}

}  // namespace

// Converts one character at a time and stops before the first character whose bytes would pass
// maxBytes. The result is therefore a prefix that never ends inside a character. For example, 60
// 'é' of 2 bytes each into 99 bytes keep 49 of them, which is 98 bytes.
std::string CutUtf8(const std::u16string& text, size_t maxBytes) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // One character: a surrogate pair stays together.
    size_t units = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      units = 2;
    const std::string bytes = Utf16ToUtf8(text.substr(i, units));
    // The loop breaks instead of skipping, so a shorter character further on is never appended
    // after a gap.
    if (out.size() + bytes.size() > maxBytes) break;
    out += bytes;
    i += units;
  }
  return out;
}

std::string FormatLogDate(const kwsys::LocalTime& time, int language) {
  const std::string year = std::to_string(time.year);
  // Drops the first two digits: 2026 gives "26" and 2100 gives "00".
  const std::string yy = year.size() > 2 ? year.substr(2) : year;
  const std::string month = TwoDigits(time.month);
  const std::string day = TwoDigits(time.day);
  // Every other language value, including unknown ones, puts the month first.
  if (language == LangFrench || language == LangRussian) return day + "/" + month + "/" + yy;
  return month + "/" + day + "/" + yy;
}

std::string FormatLogTime(const kwsys::LocalTime& time) {
  return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

std::string FormatLogEntry(const TestResult& r, const kwsys::LocalTime& time,
                                 const Captions& captions, size_t testWordCount,
                                 bool naturalWordCount) {
  using namespace mode4id;
  const auto value = [](const std::u16string& v) { return CutUtf8(v, kUtf8ValueBytes); };
  const auto line = [&](int caption, const std::string& text, const char* end) {
    return Caption(captions, caption) + " " + text + end;
  };
  // Decides which word count is the "other" one, together with its caption and WPM, from the table
  // size and the natural-count switch.
  const AlternativeMetrics alt = ComputeAlternativeMetrics(r, testWordCount, naturalWordCount);
  // The header line holds the date, weekday, time and the quoted excerpt, followed by a blank
  // line.
  std::string entry = FormatLogDate(time, captions.language) + ", " + Weekday(captions, time) +
                      ", " + FormatLogTime(time) + ", (\"" + value(r.excerpt) + "\")\r\n\r\n";
  entry += line(kStrTimeSpent, value(r.time), "\r\n");
  entry += line(kStrCpm, value(r.cpm), "\r\n");
  entry += line(kStrCharacters, value(r.characters), "\r\n");
  entry += line(kStrWordsTyped, value(r.words), "\r\n");
  entry += line(kStrWpm, value(r.wpm), "\r\n");
  entry += line(kStrTotalErrors, value(r.errors), "\r\n\r\n");
  // The alternative block begins after the blank line that ends the errors row.
  entry += Caption(captions, kStrAlternativeMetrics) + "\r\n\r\n";
  entry += line(kStrCharactersEnter, std::to_string(alt.charactersWithEnter), "\r\n");
  entry += line(kStrCpmEnter, NarrowAscii(alt.cpmWithEnter), "\r\n");
  entry += line(alt.otherWordsCaption, std::to_string(alt.otherWords), "\r\n");
  // The final blank line separates this entry from the next one appended to the log.
  entry += line(alt.otherWpmCaption, NarrowAscii(alt.otherWpm), "\r\n\r\n");
  return entry;
}

void TestFlow::UpdateLog(const TestResult& result) {
  // The same text is traced before and after the append, so the trace shows both lines.
  App_TraceLog("Mode4_UpdateLog()");
  kwsys::AppendToFile(kResultsLogFile,
                      FormatLogEntry(result, LocalTime(), Strings(), test_.TestWordTable.size(),
                                           settings_.Natural_Word_Count != 0));
  App_TraceLog("Mode4_UpdateLog()");
}

std::string FormatHtmlReport(const std::u16string (&values)[kResultRows],
                                   const kwsys::LocalTime& time, const std::u16string& siteUrl,
                                   const Captions& captions) {
  using namespace mode4id;
  std::string html = "<html>\r\n<head>\r\n";
  html += "<meta http-equiv='content-type' ";
  html += "content='text/html; charset=utf-8'>\r\n";
  html += "</head>\r\n<body>\r\n";
  html += "<h3 align='center'>" + Caption(captions, kStrTestReport) + "</h3>\r\n";
  html += "<hr>";
  html += "<p align='center'>" + FormatLogDate(time, captions.language) + ", " +
          Weekday(captions, time) + ", " + FormatLogTime(time) + "</p>\r\n";
  // The two column heads get the 49-byte limit instead of the 99-byte one.
  html += "<table align='center' border = '1'><tr><td>" +
          CutUtf8(captions.Text(kStrMeasure), kUtf8HeadBytes) + "</td><td>" +
          CutUtf8(captions.Text(kStrValue), kUtf8HeadBytes) + "</td></tr>\r\n";
  // Row captions are consecutive ids: row 0 is 1028 and row 5 is 1033.
  for (int row = 0; row < kResultRows; ++row)
    html += "<tr><td>" + Caption(captions, kStrTimeSpent + row) + "</td><td>" +
            CutUtf8(values[row], kUtf8ValueBytes) + "</td></tr>\r\n";
  html += "</table><br>";
  html += "<hr>";
  // Footer: the maker's web site. The address comes from the settings, so
  // it is escaped like any outside text.
  if (!siteUrl.empty()) {
    const std::string url = HtmlEscape(Utf16ToUtf8(siteUrl));
    // The escaped address is used both as the href and as the link text.
    html += "<p align='center'><a href='" + url + "'>" + url + "</a></p>\r\n";
  }
  html += "</body></html>";
  return html;
}

void TestFlow::CreateHtmlReport(const std::u16string& siteUrl) {
  TraceEnter("Mode4_CreateHtmlReport");
  std::u16string values[kResultRows];
  // The values are read back from the result labels, so the report shows exactly what the window
  // shows.
  for (int row = 0; row < kResultRows; ++row) values[row] = window_.ResultValueText(row);
  // The whole file is replaced, so a longer earlier report leaves no tail behind.
  kwsys::RewriteFile(kReportFile, FormatHtmlReport(values, LocalTime(), siteUrl, Strings()));
  // The viewer gets an absolute path built from the current directory, the same directory the
  // relative name above was written into.
  window_.OpenInViewer(kwsys::CurrentDirectory() + u"\\" + kReportFile);
  TraceExit("Mode4_CreateHtmlReport");
}

std::string FormatWordDump(std::vector<TestWord>& table) {
  // The sort is stable, so words of equal length keep their earlier order.
  std::stable_sort(table.begin(), table.end(),
                   [](const TestWord& a, const TestWord& b) { return a.length > b.length; });
  std::string bytes;
  for (const TestWord& w : table) {
    AppendUtf16Le(bytes, w.text);
    // For example, "быть" with 0 errors becomes "быть 0 \r\n".
    AppendUtf16Le(bytes, u" " + FormatInt(w.errors) + u" \r\n");
  }
  return bytes;
}

void TestFlow::WriteWordDump() {
  // The session's own table is passed in, so the sort stays in it after the dump.
  kwsys::RewriteFile(test_.WordDumpPath, FormatWordDump(test_.TestWordTable));
}
