// "History.csv" in the program folder: one row per counted test, appended at
// the stop and never rewritten, so that the learner's speed and accuracy can
// be followed over weeks (and the file opened in a spreadsheet as it is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/sys.h"

extern const char16_t kHistoryFile[];  // u"History.csv"

// The header row, CR LF included.
extern const char kHistoryHeader[];

// One test as it is appended. The six figures are the texts the result panel
// shows ("%.2f" and "%d", full stop as the decimal separator).
struct HistoryEntry {
  kwsys::LocalTime when;
  int language = 1;       // 1 EN, 2 FR, 3 RU; any other value is written as EN
  std::u16string sample;  // the sample file's name
  std::u16string minutes, characters, cpm, words, wpm, errors;
  bool completed = false;   // the whole text was typed (else stopped with F6)
  uint64_t keystrokes = 0;  // keystrokes judged against the text
  uint64_t keyErrors = 0;   // of them, wrong keys typed where the text so far was right
};

// One row: the fields joined by commas, quoted where RFC 4180 needs it,
// CR LF at the end. Accuracy is empty when no keystroke was judged.
std::string Progress_FormatHistoryRow(const HistoryEntry& entry);

// What to write to a file holding existing: the UTF-8 mark and the header
// for an empty file, CR LF first when the last line was torn (no line end),
// then the row.
std::string Progress_HistoryAppendBytes(const std::string& existing, const HistoryEntry& entry);

// Appends the entry to path with one write. False when the file exists but
// cannot be read (its end is unknown), or cannot be written.
bool Progress_AppendHistory(const std::u16string& path, const HistoryEntry& entry);

// A row as read back.
struct HistoryRow {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;  // local time
  int language = 1;
  std::u16string sample;
  bool completed = false;
  double minutes = 0;
  int64_t characters = 0;
  double cpm = 0;
  int64_t words = 0;
  double wpm = 0;
  int64_t errors = 0;
  int64_t keystrokes = 0;
  bool hasAccuracy = false;  // false when the test had no judged keystroke
  double accuracy = 0;       // percent
};

struct HistoryTable {
  std::vector<HistoryRow> rows;  // in file order
  // Lines skipped because they do not read as a row of this program: a torn
  // line, a row edited out of shape, another program's file. Blank lines and
  // header rows are not counted.
  size_t badLines = 0;
};

// Which rows a reader keeps: those of one language (0: of every language),
// and of them the last `last`. Every line is read and checked all the same,
// so badLines does not depend on it. The Speed view keeps what it plots, not
// years of rows.
struct HistoryKeep {
  int language = 0;
  size_t last = SIZE_MAX;
};

HistoryTable Progress_ParseHistory(const std::string& bytes, const HistoryKeep& keep = {});

// Reads path into table. A missing file gives an empty table; false when the
// file exists but cannot be read.
bool Progress_ReadHistory(const std::u16string& path, HistoryTable& table, const HistoryKeep& keep = {});
