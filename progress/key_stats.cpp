/*
 * Keeps per-character typing statistics and reads and writes them as a line-based text file.
 * Keystrokes reach a KeyStats table through Credit or Add, which keep each key's counts consistent
 * and also update the table-wide press and error totals. Progress_FormatKeyStats and
 * Progress_ParseKeyStats convert between a table and the file text, and ParseKeyLine sends every
 * parsed line back through Add so its checks also apply to file data. Progress_SaveKeyStats reads
 * the stored file, merges a test's table into it and rewrites the whole file, first copying aside
 * any content that does not parse.
 */
#include "progress/key_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "settings/app_settings.h"
#include "base/sys.h"

namespace {

// The first line must equal this exactly; any other text, including another version number, makes
// the parse fail.
const char kVersionLine[] = "Keywright key statistics 1";

void AppendUnit(std::string& out, char16_t c) {
  char buf[16];
  // char16_t is at most 0xFFFF, so this always writes exactly four upper-case hex digits, e.g. 'e'
  // becomes "U+0065", which is the only form ParseUnit accepts.
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  out += buf;
}

bool ParseUnit(std::string_view s, char16_t& c) {
  // Only "U+" plus four digits is accepted, so short codes like "U+65" fail; lower-case hex digits
  // are rejected by the loop below.
  if (s.size() != 6 || s[0] != 'U' || s[1] != '+') return false;
  unsigned v = 0;
  for (char h : s.substr(2)) {
    v <<= 4;
    if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
    else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
    else return false;
  }
  c = static_cast<char16_t>(v);
  return true;
}

bool ParseCount(std::string_view s, uint64_t& v) {
  // Eighteen digits at most keeps v below 10^18, so v * 10 + digit cannot overflow uint64_t; signs
  // and empty fields fail.
  if (s.empty() || s.size() > 18) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  // Using <= yields an empty part after a trailing space, and one empty part for an empty line; a
  // double space yields an empty field, which ParseCount then rejects.
  while (pos <= line.size()) {
    const size_t space = line.find(' ', pos);
    const size_t end = space == std::string_view::npos ? line.size() : space;
    parts.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

// "U+0065 presses errors timed timeMs U+0072:2 U+0077:1"
bool ParseKeyLine(std::string_view line, KeyStats& stats) {
  const std::vector<std::string_view> parts = SplitSpaces(line);
  // Fewer than the code plus four counts fails; this includes a blank line, which splits into a
  // single empty part.
  if (parts.size() < 5) return false;
  char16_t expected = 0;
  KeyRecord rec;
  if (!ParseUnit(parts[0], expected) || !ParseCount(parts[1], rec.presses) ||
      !ParseCount(parts[2], rec.errors) || !ParseCount(parts[3], rec.timedPresses) ||
      !ParseCount(parts[4], rec.timeMs))
    return false;
  for (size_t i = 5; i < parts.size(); ++i) {
    const size_t colon = parts[i].find(':');
    char16_t typed = 0;
    uint64_t times = 0;
    // A mistake entry fails on a missing colon, a zero count, or a typed character already listed
    // on this line (emplace reports it as not inserted).
    if (colon == std::string_view::npos || !ParseUnit(parts[i].substr(0, colon), typed) ||
        !ParseCount(parts[i].substr(colon + 1), times) || times == 0 ||
        !rec.typedInstead.emplace(typed, times).second)
      return false;
  }
  // Add would sum a repeated key into the earlier one, so a key appearing twice is refused here.
  if (stats.Keys().count(expected)) return false;  // one line per key
  return stats.Add(expected, rec);
}

}  // namespace

std::u16string Progress_BadFileName(const std::u16string& path) {
  // n = 1 tries "<path>.bad", n = 2 tries "<path>.bad2", and so on up to ".bad999"; after that the
  // empty string signals that every name is taken.
  for (int n = 1; n < 1000; ++n) {
    std::u16string name = path + u".bad";
    if (n > 1) {
      for (char c : std::to_string(n)) name += static_cast<char16_t>(c);
    }
    uint64_t size = 0;
    // A name counts as free only when its size cannot be read and it cannot be opened.
    if (!kwsys::FileSize(name, size) && !kwsys::CanOpenForRead(name)) return name;
  }
  return std::u16string();
}

bool KeyStats::TypedIsRight(const std::u16string& reference, const std::u16string& typed) {
  // True when typed is a prefix of reference, compared code unit by code unit; typed longer than
  // reference is never right.
  return typed.size() <= reference.size() &&
         std::memcmp(typed.data(), reference.data(), typed.size() * sizeof(char16_t)) == 0;
}

bool KeyStats::Add(char16_t expected, const KeyRecord& record) {
  uint64_t mistakes = 0;
  for (const auto& [typed, times] : record.typedInstead) mistakes += times;
  // The record is checked before anything is added, so a rejected record leaves the table
  // unchanged.
  if (record.errors > record.presses || record.timedPresses > record.presses ||
      mistakes != record.errors)
    return false;
  // operator[] creates the key's entry if needed, so a record with all counts zero still adds a
  // key.
  KeyRecord& key = keys_[expected];
  key.presses += record.presses;
  key.errors += record.errors;
  key.timedPresses += record.timedPresses;
  key.timeMs += record.timeMs;
  for (const auto& [typed, times] : record.typedInstead) key.typedInstead[typed] += times;
  presses_ += record.presses;
  errors_ += record.errors;
  return true;
}

void KeyStats::Merge(const KeyStats& other) {
  // Add's result is not checked here.
  for (const auto& [expected, record] : other.keys_) Add(expected, record);
}

// Resetting the whole object also clears the tick state, so the first Credit after Clear is
// untimed.
void KeyStats::Clear() { *this = KeyStats(); }

std::vector<Mistake> Progress_Mistakes(const KeyStats& stats) {
  std::vector<Mistake> list;
  for (const auto& [expected, record] : stats.Keys())
    for (const auto& [typed, times] : record.typedInstead) list.push_back({expected, typed, times});
  // The map already gives expected then typed order; a stable sort keeps it among equal counts.
  std::stable_sort(list.begin(), list.end(),
                   [](const Mistake& a, const Mistake& b) { return a.times > b.times; });
  return list;
}

// The name is built from the language's folder name, with no directory part.
std::u16string Progress_KeyStatsFile(int language) {
  return std::u16string(u"KeyStats_") + LanguageFolder(language) + u".txt";
}

std::string Progress_FormatKeyStats(const KeyStats& stats) {
  std::string out = kVersionLine;
  out += "\r\n";
  for (const auto& [expected, rec] : stats.Keys()) {
    AppendUnit(out, expected);
    for (uint64_t n : {rec.presses, rec.errors, rec.timedPresses, rec.timeMs}) {
      out += ' ';
      out += std::to_string(n);
    }
    for (const auto& [typed, times] : rec.typedInstead) {
      out += ' ';
      AppendUnit(out, typed);
      out += ':';
      out += std::to_string(times);
    }
    out += "\r\n";
  }
  return out;
}

// Lines may end in LF or CR LF. The first line must be the version line and every later line a key
// line. Any failure clears stats, so the caller never sees a partly filled table.
bool Progress_ParseKeyStats(const std::string& bytes, KeyStats& stats) {
  stats.Clear();
  std::string_view rest(bytes);
  bool first = true;
  while (!rest.empty()) {
    const size_t lf = rest.find('\n');
    // A final piece without a line feed stops the loop, and the check after the loop then rejects
    // it because rest is not empty.
    if (lf == std::string_view::npos) break;  // every line ends with a line break
    std::string_view line = rest.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    rest.remove_prefix(lf + 1);
    const bool ok = first ? line == kVersionLine : ParseKeyLine(line, stats);
    if (!ok) {
      stats.Clear();
      return false;
    }
    first = false;
  }
  // first still being true means no complete line was found, e.g. empty input, which this function
  // rejects.
  if (first || !rest.empty()) {
    stats.Clear();
    return false;
  }
  return true;
}

KeyStatsLoad Progress_LoadKeyStats(const std::u16string& path, KeyStats& stats) {
  stats.Clear();
  std::string bytes;
  if (!kwsys::ReadWholeFile(path, bytes)) {
    uint64_t size = 0;
    // The read failed. If the size can still be read, the file exists but cannot be read;
    // otherwise there is no file yet.
    return kwsys::FileSize(path, size) ? KeyStatsLoad::Unreadable : KeyStatsLoad::Missing;
  }
  // An empty file is accepted as an empty table, although Progress_ParseKeyStats itself would
  // reject empty input.
  if (bytes.empty()) return KeyStatsLoad::Loaded;
  return Progress_ParseKeyStats(bytes, stats) ? KeyStatsLoad::Loaded : KeyStatsLoad::Corrupt;
}

KeyStatsSave Progress_SaveKeyStats(const std::u16string& path, const KeyStats& test) {
  KeyStatsSave out;
  KeyStats stored;
  std::string bytes;
  // If there is no file, stored stays empty and a new file is written. If the file exists but
  // cannot be read, saved stays false and the file is left alone.
  if (!kwsys::ReadWholeFile(path, bytes)) {
    uint64_t size = 0;
    if (kwsys::FileSize(path, size)) return out;  // never overwrite what could not be read
  } else if (!bytes.empty() && !Progress_ParseKeyStats(bytes, stored)) {
    // The old bytes stay beside the file before it starts afresh.
    const std::u16string bad = Progress_BadFileName(path);
    if (bad.empty() || !kwsys::ReplaceFileContent(bad, bytes)) return out;
    out.keptAs = bad;
  }
  // On the corrupt path stored is empty, because the parse cleared it, so the rewritten file holds
  // only the test's counts.
  stored.Merge(test);
  out.saved = kwsys::ReplaceFileContent(path, Progress_FormatKeyStats(stored));
  return out;
}
