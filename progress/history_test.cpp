#include "progress/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/progress_testutil.h"
#include "testing/testutil.h"
#include "base/text.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kHeader =
    "Date,Language,Sample,Ended,Minutes,Characters,CPM,Words,WPM,Errors,Keystrokes,Accuracy\r\n";

HistoryEntry Entry(const std::u16string& sample = u"Sample.txt") {
  HistoryEntry e;
  e.when = kwsys::LocalTime{2026, 12, 16, 3, 17, 45, 12};
  e.language = 2;
  e.sample = sample;
  e.minutes = u"1.50";
  e.characters = u"250";
  e.cpm = u"166.67";
  e.words = u"50";
  e.wpm = u"33.33";
  e.errors = u"4";
  e.completed = true;
  e.keystrokes = 260;
  e.keyErrors = 3;
  return e;
}

TEST(HistoryRow, IsWrittenWithItsFormats) {
  EXPECT_EQ(Progress_FormatHistoryRow(Entry()),
            "2026-12-16T17:45,FR,Sample.txt,completed,1.50,250,166.67,50,33.33,4,260,98.85\r\n");

  HistoryEntry stopped = Entry();
  stopped.completed = false;
  stopped.language = 7;  // not a language: written as English, like everywhere else
  stopped.when = kwsys::LocalTime{2027, 1, 2, 6, 0, 5, 0};
  stopped.keystrokes = 0;
  stopped.keyErrors = 0;
  EXPECT_EQ(Progress_FormatHistoryRow(stopped),
            "2027-01-02T00:05,EN,Sample.txt,stopped,1.50,250,166.67,50,33.33,4,0,\r\n");
}

// A sample name is the only field that can need quoting; whatever it holds
// reads back the same.
TEST(HistoryRow, QuotesTheSampleNameWhereNeededAndReadsItBack) {
  struct Case {
    std::u16string sample;
    std::string field;
  } cases[] = {
      {u"Sample.txt", "Sample.txt"},
      {u"My, text.txt", "\"My, text.txt\""},
      {u"say \"hi\".txt", "\"say \"\"hi\"\".txt\""},
      {u"two\r\nlines.txt", "\"two\r\nlines.txt\""},
      {u"lf\nonly.txt", "\"lf\nonly.txt\""},
      {u"Текст, мой.txt", "\"\xD0\xA2\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82, \xD0\xBC\xD0\xBE\xD0\xB9.txt\""},
      {u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.sample));
    const std::string row = Progress_FormatHistoryRow(Entry(c.sample));
    EXPECT_NE(row.find(",FR," + c.field + ",completed,"), std::string::npos) << row;
    const HistoryTable t = Progress_ParseHistory(kHeader + row + row);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.badLines, 0u);
    EXPECT_EQ(t.rows[1].sample, c.sample);
  }
}

TEST(HistoryFile, NewFileGetsMarkAndHeaderThenRowsAreOnlyAppended) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"History.csv");
  const std::string row = Progress_FormatHistoryRow(Entry());

  ASSERT_TRUE(Progress_AppendHistory(path, Entry()));
  EXPECT_EQ(kwtest::ReadBytes(path), kMark + kHeader + row);
  ASSERT_TRUE(Progress_AppendHistory(path, Entry()));
  EXPECT_EQ(kwtest::ReadBytes(path), kMark + kHeader + row + row);

  // An empty file (or one holding the mark alone) still gets its header.
  kwtest::WriteBytes(path, "");
  ASSERT_TRUE(Progress_AppendHistory(path, Entry()));
  EXPECT_EQ(kwtest::ReadBytes(path), kMark + kHeader + row);
  kwtest::WriteBytes(path, kMark);
  ASSERT_TRUE(Progress_AppendHistory(path, Entry()));
  EXPECT_EQ(kwtest::ReadBytes(path), kMark + kHeader + row);
}

// A crash in the middle of a write leaves a torn last line: the next row
// starts on a line of its own, the torn one stays as it was and is skipped.
TEST(HistoryFile, TornLastLineIsKeptAndNeverGluedToTheNextRow) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"History.csv");
  const std::string row = Progress_FormatHistoryRow(Entry());
  const std::string good = kMark + kHeader + row;

  struct Case {
    const char* name;
    std::string tail;     // what the crash left after the good rows
    std::string between;  // what the append puts before its row
    size_t rows, bad;
  } cases[] = {
      {"torn inside the accuracy", row.substr(0, row.size() - 4), "\r\n", 2, 1},
      {"torn inside the sample's quotes", "2026-12-16T17:45,EN,\"My, te", "\r\n", 2, 1},
      {"torn after the first field", "2026-12-16T17:45", "\r\n", 2, 1},
      {"torn between CR and LF: the row is whole", row.substr(0, row.size() - 1), "\n", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kwtest::WriteBytes(path, good + c.tail);
    ASSERT_TRUE(Progress_AppendHistory(path, Entry()));
    EXPECT_EQ(kwtest::ReadBytes(path), good + c.tail + c.between + row);
    HistoryTable t;
    ASSERT_TRUE(Progress_ReadHistory(path, t));
    EXPECT_EQ(t.rows.size(), c.rows);
    EXPECT_EQ(t.badLines, c.bad);
  }
}

// Every line that does not read as a row is skipped and counted, and never
// takes a good row down with it.
TEST(HistoryFile, LinesThatAreNotRowsAreSkippedAndCounted) {
  const std::string row = Progress_FormatHistoryRow(Entry());
  const std::string rowBody = row.substr(0, row.size() - 2);
  const auto with = [&rowBody](const std::string& from, const std::string& to) {
    std::string s = rowBody;
    s.replace(s.find(from), from.size(), to);
    return s + "\r\n";
  };
  struct Case {
    const char* name;
    std::string line;
    size_t bad;  // lines counted; 0 when the line is read as a row or passed over
    size_t rows; // rows read from the line
  } cases[] = {
      {"a good row", row, 0, 1},
      {"a row with LF alone", rowBody + "\n", 0, 1},
      {"a blank line", "\r\n", 0, 0},
      {"the header again", kHeader, 0, 0},
      {"one column short", with(",98.85", ""), 1, 0},
      {"one column more", with(",98.85", ",98.85,x"), 1, 0},
      {"a date with seconds", with("T17:45", "T17:45:12"), 1, 0},
      {"a date in another form", with("2026-12-16T17:45", "16/12/2026 17:45"), 1, 0},
      {"month 13", with("2026-12-", "2026-13-"), 1, 0},
      {"an unknown language", with(",FR,", ",DE,"), 1, 0},
      {"a language in lower case", with(",FR,", ",fr,"), 1, 0},
      {"an unknown ending", with("completed", "finished"), 1, 0},
      {"minutes with one decimal", with(",1.50,", ",1.5,"), 1, 0},
      {"minutes with a decimal comma", with(",1.50,", ",\"1,50\","), 1, 0},
      {"a negative count", with(",250,", ",-250,"), 1, 0},
      {"a count with a sign", with(",250,", ",+250,"), 1, 0},
      {"a count with decimals", with(",260,", ",260.00,"), 1, 0},
      {"accuracy over 100", with("98.85", "100.01"), 1, 0},
      {"accuracy missing though keys were judged", with(",98.85", ","), 1, 0},
      {"accuracy without judged keys", with(",260,98.85", ",0,98.85"), 1, 0},
      {"a quote inside an unquoted field", with("Sample.txt", "Sam\"ple.txt"), 1, 0},
      {"text after a closing quote", with("Sample.txt", "\"Sample\".txt"), 1, 0},
      {"another program's line", "Name;Score;When\r\n", 1, 0},
      {"a spreadsheet's empty row", ",,,,,,,,,,,\r\n", 1, 0},
      // A quote that never closes runs to the end of the file: only its own
      // line is given up, the rows after it are read.
      {"an open quote", "2026-12-16T17:45,EN,\"open\r\n" + row + row, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HistoryTable t = Progress_ParseHistory(kMark + kHeader + row + c.line + row);
    EXPECT_EQ(t.badLines, c.bad);
    EXPECT_EQ(t.rows.size(), 2 + c.rows);
  }
}

// An editor may drop the line end of the last row: a whole row is still a row.
TEST(HistoryFile, LastRowWithoutLineEndIsReadWhenWhole) {
  const std::string row = Progress_FormatHistoryRow(Entry());
  const std::string rowBody = row.substr(0, row.size() - 2);
  const HistoryTable whole = Progress_ParseHistory(kHeader + row + rowBody);
  EXPECT_EQ(whole.rows.size(), 2u);
  EXPECT_EQ(whole.badLines, 0u);
  const HistoryTable torn = Progress_ParseHistory(kHeader + row + rowBody.substr(0, rowBody.size() - 1));
  EXPECT_EQ(torn.rows.size(), 1u);
  EXPECT_EQ(torn.badLines, 1u);
}

TEST(HistoryFile, ReadsTheFiguresBack) {
  HistoryEntry e = Entry(u"Sample2.txt");
  e.language = 3;
  e.completed = false;
  const HistoryTable t = Progress_ParseHistory(kHeader + Progress_FormatHistoryRow(e));
  ASSERT_EQ(t.rows.size(), 1u);
  const HistoryRow& r = t.rows[0];
  EXPECT_EQ(r.year, 2026);
  EXPECT_EQ(r.month, 12);
  EXPECT_EQ(r.day, 16);
  EXPECT_EQ(r.hour, 17);
  EXPECT_EQ(r.minute, 45);
  EXPECT_EQ(r.language, 3);
  EXPECT_EQ(r.sample, u"Sample2.txt");
  EXPECT_FALSE(r.completed);
  EXPECT_DOUBLE_EQ(r.minutes, 1.5);
  EXPECT_EQ(r.characters, 250);
  EXPECT_DOUBLE_EQ(r.cpm, 166.67);
  EXPECT_EQ(r.words, 50);
  EXPECT_DOUBLE_EQ(r.wpm, 33.33);
  EXPECT_EQ(r.errors, 4);
  EXPECT_EQ(r.keystrokes, 260);
  EXPECT_TRUE(r.hasAccuracy);
  EXPECT_DOUBLE_EQ(r.accuracy, 98.85);
}

TEST(HistoryFile, MissingFileIsAnEmptyHistory) {
  kwtest::ScratchDir dir;
  HistoryTable t;
  t.badLines = 9;
  EXPECT_TRUE(Progress_ReadHistory(dir.File(u"History.csv"), t));
  EXPECT_TRUE(t.rows.empty());
  EXPECT_EQ(t.badLines, 0u);
}

// The Speed view keeps only what it plots: the last rows of one language,
// in file order, with every bad line counted as in a whole reading.
TEST(HistoryRows, KeepTheLastRowsOfOneLanguage) {
  std::string file = kHeader;
  for (int i = 0; i < 9; ++i) {
    HistoryEntry e = Entry();
    e.language = 1 + i % 3;
    e.characters = Utf8ToUtf16(std::to_string(i));
    file += Progress_FormatHistoryRow(e) + (i % 4 == 0 ? "not a row\r\n" : "");
  }
  struct Case {
    HistoryKeep keep;
    std::vector<int64_t> characters;
  } cases[] = {
      {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {{2, 2}, {4, 7}},
      {{3, 10}, {2, 5, 8}},
      {{1, 3}, {0, 3, 6}},
      {{0, 4}, {5, 6, 7, 8}},
      {{2, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keep.language << " " << c.keep.last);
    const HistoryTable t = Progress_ParseHistory(file, c.keep);
    std::vector<int64_t> got;
    for (const HistoryRow& row : t.rows) got.push_back(row.characters);
    EXPECT_EQ(got, c.characters);
    EXPECT_EQ(t.badLines, 3u);
  }
}

// The program folder is read-only: the append fails and says so; a file
// that cannot be read is not appended to blindly.
TEST(HistoryFile, ReadOnlyFolderOrUnreadableFileFailsAndChangesNothing) {
  kwtest::ScratchDir dir;
  const std::u16string path = dir.File(u"History.csv");
  kwtest::WriteBytes(path, kMark + kHeader);
  {
    kwprogress_test::ReadOnlyFolder locked(dir.path());
    KW_REQUIRE_READ_ONLY(locked);
    EXPECT_FALSE(Progress_AppendHistory(path, Entry()));
    EXPECT_FALSE(Progress_AppendHistory(dir.File(u"Other.csv"), Entry()));
  }
  EXPECT_EQ(kwtest::ReadBytes(path), kMark + kHeader);
  EXPECT_FALSE(kwtest::Exists(dir.File(u"Other.csv")));

  kwprogress_test::SetPermissions(path, std::filesystem::perms::owner_write);
  EXPECT_FALSE(Progress_AppendHistory(path, Entry()));
  HistoryTable t;
  EXPECT_FALSE(Progress_ReadHistory(path, t));
  kwprogress_test::SetPermissions(path, std::filesystem::perms::owner_all);
  EXPECT_EQ(kwtest::ReadBytes(path), kMark + kHeader);
}

}  // namespace
