// The progress files over any bytes. History.csv: a row appended to any
// file reads back after the rows that were there, which are all still read
// (a torn or foreign last line never takes a row with it); keeping the last
// rows of one language keeps what a whole reading ends with. Key statistics:
// what the reader accepts, the writer writes back so that it reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "progress/history.h"
#include "progress/key_stats.h"

namespace {

bool SameRow(const HistoryRow& a, const HistoryRow& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.language == b.language && a.sample == b.sample &&
         a.completed == b.completed && a.minutes == b.minutes && a.characters == b.characters &&
         a.cpm == b.cpm && a.words == b.words && a.wpm == b.wpm && a.errors == b.errors &&
         a.keystrokes == b.keystrokes && a.hasAccuracy == b.hasAccuracy && a.accuracy == b.accuracy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const HistoryTable before = Progress_ParseHistory(bytes);
  HistoryEntry e;
  e.when = kwsys::LocalTime{2026, 12, 16, 3, 17, 45, 0};
  e.language = 2;
  e.sample = u"Sample.txt";
  e.minutes = u"1.50";
  e.characters = u"250";
  e.cpm = u"166.67";
  e.words = u"50";
  e.wpm = u"33.33";
  e.errors = u"4";
  e.keystrokes = 260;
  e.keyErrors = 3;
  const HistoryTable after = Progress_ParseHistory(bytes + Progress_HistoryAppendBytes(bytes, e));
  if (after.rows.size() != before.rows.size() + 1 || after.badLines != before.badLines) std::abort();
  for (size_t i = 0; i < before.rows.size(); ++i)
    if (!SameRow(before.rows[i], after.rows[i])) std::abort();
  const HistoryRow& added = after.rows.back();
  if (added.characters != 250 || added.keystrokes != 260 || added.sample != u"Sample.txt") std::abort();

  // The last three French rows, as the Speed view keeps its last tests.
  const HistoryTable kept = Progress_ParseHistory(bytes, {2, 3});
  std::vector<const HistoryRow*> french;
  for (const HistoryRow& row : before.rows)
    if (row.language == 2) french.push_back(&row);
  const size_t from = french.size() > 3 ? french.size() - 3 : 0;
  if (kept.badLines != before.badLines || kept.rows.size() != french.size() - from) std::abort();
  for (size_t i = 0; i < kept.rows.size(); ++i)
    if (!SameRow(kept.rows[i], *french[from + i])) std::abort();

  KeyStats stats;
  if (Progress_ParseKeyStats(bytes, stats)) {
    const std::string written = Progress_FormatKeyStats(stats);
    KeyStats again;
    if (!Progress_ParseKeyStats(written, again) || Progress_FormatKeyStats(again) != written) std::abort();
  }
  return 0;
}
