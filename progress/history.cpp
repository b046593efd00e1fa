#include "progress/history.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "settings/app_settings.h"
#include "base/text.h"

const char16_t kHistoryFile[] = u"History.csv";
const char kHistoryHeader[] =
    "Date,Language,Sample,Ended,Minutes,Characters,CPM,Words,WPM,Errors,Keystrokes,Accuracy\r\n";

namespace {

constexpr size_t kColumns = 12;
const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char* const kColumnNames[kColumns] = {"Date",  "Language", "Sample",     "Ended",
                                            "Minutes", "Characters", "CPM",    "Words",
                                            "WPM",   "Errors",   "Keystrokes", "Accuracy"};

// RFC 4180: a field holding a comma, a quote or a line break is quoted, its
// quotes doubled.
void AppendField(std::string& out, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

bool HasMark(const std::string& bytes) { return bytes.compare(0, 3, kUtf8Mark) == 0; }

// ------------------------------------------------------------ reading ----

bool ParseDigits(std::string_view s, size_t maxDigits, int64_t& value) {
  if (s.empty() || s.size() > maxDigits) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// Counts: plain decimal digits, as "%d" writes them.
bool ParseCount(std::string_view s, int64_t& value) { return ParseDigits(s, 10, value); }

// Rates and minutes exactly as "%.2f" writes them: a torn "97.5" is refused.
bool ParseFixed2(std::string_view s, double& value) {
  if (s.size() < 3 || s[s.size() - 3] != '.') return false;
  const size_t dot = s.size() - 3;
  int64_t whole = 0, hundredths = 0;
  if (!ParseDigits(s.substr(0, dot), 12, whole) || !ParseDigits(s.substr(dot + 1), 2, hundredths))
    return false;
  value = static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0;
  return true;
}

bool ParseTwo(std::string_view s, size_t at, int low, int high, int& value) {
  int64_t v = 0;
  if (!ParseDigits(s.substr(at, 2), 2, v) || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// "YYYY-MM-DDTHH:MM".
bool ParseDate(std::string_view s, HistoryRow& row) {
  if (s.size() != 16 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':') return false;
  int64_t year = 0;
  if (!ParseDigits(s.substr(0, 4), 4, year)) return false;
  row.year = static_cast<int>(year);
  return ParseTwo(s, 5, 1, 12, row.month) && ParseTwo(s, 8, 1, 31, row.day) &&
         ParseTwo(s, 11, 0, 23, row.hour) && ParseTwo(s, 14, 0, 59, row.minute);
}

bool ParseLanguage(std::string_view s, int& language) {
  if (s == "EN") language = LangEnglish;
  else if (s == "FR") language = LangFrench;
  else if (s == "RU") language = LangRussian;
  else return false;
  return true;
}

// The fields of one record starting at pos. One more field than a row has is
// enough to know the record is not a row. On success end is where the next
// record starts.
// A field without quotes is a view of the bytes; a quoted one is unquoted
// into a buffer of the record, reused from row to row.
constexpr size_t kMaxFields = kColumns + 1;
struct Record {
  std::string_view fields[kMaxFields];
  std::string unquoted[kMaxFields];
  size_t count = 0;
};

bool ReadRecord(const std::string& b, size_t pos, Record& rec, size_t& end) {
  const size_t n = b.size();
  rec.count = 0;
  for (;;) {
    if (rec.count == kMaxFields) return false;
    const size_t index = rec.count++;
    if (pos < n && b[pos] == '"') {
      std::string& field = rec.unquoted[index];
      field.clear();
      ++pos;
      for (;;) {
        if (pos >= n) return false;  // the quote never closes
        const char c = b[pos++];
        if (c == '"') {
          if (pos < n && b[pos] == '"') {
            field += '"';
            ++pos;
            continue;
          }
          break;
        }
        field += c;
      }
      rec.fields[index] = field;
    } else {
      const size_t start = pos;
      while (pos < n && b[pos] != ',' && b[pos] != '\r' && b[pos] != '\n') {
        if (b[pos] == '"') return false;
        ++pos;
      }
      rec.fields[index] = std::string_view(b.data() + start, pos - start);
    }
    if (pos >= n) {
      end = n;
      return true;
    }
    const char c = b[pos];
    if (c == ',') {
      ++pos;
      continue;
    }
    if (c == '\r') {
      end = pos + (pos + 1 < n && b[pos + 1] == '\n' ? 2 : 1);
      return true;
    }
    if (c == '\n') {
      end = pos + 1;
      return true;
    }
    return false;  // text after a closing quote
  }
}

bool IsHeader(const Record& rec) {
  if (rec.count != kColumns) return false;
  for (size_t i = 0; i < kColumns; ++i)
    if (rec.fields[i] != kColumnNames[i]) return false;
  return true;
}

// Every field checked and read but the sample's name, which only a kept row
// needs.
bool ToRow(const Record& rec, HistoryRow& row) {
  if (rec.count != kColumns) return false;
  const std::string_view* f = rec.fields;
  if (!ParseDate(f[0], row) || !ParseLanguage(f[1], row.language)) return false;
  if (f[3] == "completed") row.completed = true;
  else if (f[3] == "stopped") row.completed = false;
  else return false;
  if (!ParseFixed2(f[4], row.minutes) || !ParseCount(f[5], row.characters) ||
      !ParseFixed2(f[6], row.cpm) || !ParseCount(f[7], row.words) ||
      !ParseFixed2(f[8], row.wpm) || !ParseCount(f[9], row.errors) ||
      !ParseCount(f[10], row.keystrokes))
    return false;
  // Accuracy is empty exactly when no keystroke was judged.
  row.hasAccuracy = !f[11].empty();
  if (row.hasAccuracy != (row.keystrokes > 0)) return false;
  if (row.hasAccuracy && (!ParseFixed2(f[11], row.accuracy) || row.accuracy > 100.0)) return false;
  return true;
}

// Where the physical line that starts at pos ends, line break included.
size_t NextLine(const std::string& b, size_t pos) {
  const size_t brk = b.find_first_of("\r\n", pos);
  if (brk == std::string::npos) return b.size();
  return brk + (b[brk] == '\r' && brk + 1 < b.size() && b[brk + 1] == '\n' ? 2 : 1);
}

// The count of LF in the bytes, a bound on the rows they hold.
size_t LineBreaks(const std::string& bytes) {
  size_t count = 0;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))))) {
    ++count;
    ++at;
  }
  return count;
}

}  // namespace

std::string Progress_FormatHistoryRow(const HistoryEntry& e) {
  const kwsys::LocalTime& t = e.when;
  char date[64];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  std::string row = date;
  const auto next = [&row](const std::string& field) {
    row += ',';
    AppendField(row, field);
  };
  next(NarrowAscii(LanguageFolder(e.language)));
  next(Utf16ToUtf8(e.sample));
  next(e.completed ? "completed" : "stopped");
  for (const std::u16string* figure : {&e.minutes, &e.characters, &e.cpm, &e.words, &e.wpm, &e.errors})
    next(Utf16ToUtf8(*figure));
  next(std::to_string(e.keystrokes));
  std::string accuracy;
  if (e.keystrokes > 0) {
    const uint64_t right = e.keyErrors < e.keystrokes ? e.keystrokes - e.keyErrors : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 100.0 * static_cast<double>(right) / static_cast<double>(e.keystrokes));
    accuracy = buf;
  }
  next(accuracy);
  row += "\r\n";
  return row;
}

std::string Progress_HistoryAppendBytes(const std::string& existing, const HistoryEntry& entry) {
  std::string out;
  if (existing.empty()) {
    out = kUtf8Mark;
    out += kHistoryHeader;
  } else if (existing.size() == 3 && HasMark(existing)) {
    out = kHistoryHeader;
  } else if (existing.back() == '\r') {
    out = "\n";  // torn between CR and LF: the line itself is whole
  } else if (existing.back() != '\n') {
    out = "\r\n";  // a torn last line stays a line of its own
  }
  out += Progress_FormatHistoryRow(entry);
  return out;
}

bool Progress_AppendHistory(const std::u16string& path, const HistoryEntry& entry) {
  std::string existing;
  if (!kwsys::ReadWholeFile(path, existing)) {
    uint64_t size = 0;
    if (kwsys::FileSize(path, size)) return false;
    existing.clear();
  }
  return kwsys::AppendToFile(path, Progress_HistoryAppendBytes(existing, entry));
}

HistoryTable Progress_ParseHistory(const std::string& bytes, const HistoryKeep& keep) {
  HistoryTable table;
  // Room for every row kept, so that none is moved as the table grows: a
  // small keep's bound, else about a row a line.
  constexpr size_t kSmallKeep = 1000;
  table.rows.reserve(keep.last <= kSmallKeep ? keep.last : std::min(keep.last, LineBreaks(bytes)));
  // Once keep.last rows are kept, each new one replaces the oldest, here.
  size_t oldest = 0;
  Record rec;
  size_t pos = HasMark(bytes) ? 3 : 0;
  while (pos < bytes.size()) {
    if (bytes[pos] == '\r' || bytes[pos] == '\n') {
      pos = NextLine(bytes, pos);
      continue;
    }
    size_t end = 0;
    if (ReadRecord(bytes, pos, rec, end)) {
      if (IsHeader(rec)) {
        pos = end;
        continue;
      }
      HistoryRow row;
      if (ToRow(rec, row)) {
        if ((keep.language == 0 || row.language == keep.language) && keep.last > 0) {
          row.sample = Utf8ToUtf16(rec.fields[2]);
          if (table.rows.size() < keep.last) {
            table.rows.push_back(std::move(row));
          } else {
            table.rows[oldest] = std::move(row);
            oldest = (oldest + 1) % keep.last;
          }
        }
        pos = end;
        continue;
      }
    }
    // Only this line is given up: a quote left open by a torn line must not
    // swallow the rows after it.
    ++table.badLines;
    pos = NextLine(bytes, pos);
  }
  std::rotate(table.rows.begin(), table.rows.begin() + static_cast<std::ptrdiff_t>(oldest), table.rows.end());
  return table;
}

bool Progress_ReadHistory(const std::u16string& path, HistoryTable& table, const HistoryKeep& keep) {
  table = HistoryTable();
  std::string bytes;
  if (!kwsys::ReadWholeFile(path, bytes)) {
    uint64_t size = 0;
    return !kwsys::FileSize(path, size);
  }
  table = Progress_ParseHistory(bytes, keep);
  return true;
}
