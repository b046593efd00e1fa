#include "drill/sort_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::u16string>;

using Comparison = int (*)(const SortDirections&, const std::u16string&, const std::u16string&, int);

class SortColumns : public ::testing::Test {
 protected:
  // What a click on the column does to a list: flip, then sort with the comparison.
  Cells Click(Cells cells, int column, Comparison compare) {
    FlipSortDirection(flags, column);
    std::stable_sort(cells.begin(), cells.end(), [&](const std::u16string& a, const std::u16string& b) {
      return compare(flags, a, b, column) < 0;
    });
    return cells;
  }

  SortDirections flags = {};
};

TEST_F(SortColumns, UntypedRowsStayLastInBothDirections) {
  const Cells rows = {u"0.12", u"n/a", u"0.31"};
  const Cells first = Click(rows, 2, CompareWordCells);
  EXPECT_EQ(first, (Cells{u"0.31", u"0.12", u"n/a"}));
  const Cells second = Click(first, 2, CompareWordCells);
  EXPECT_EQ(second, (Cells{u"0.12", u"0.31", u"n/a"}));
}

TEST_F(SortColumns, CustomListColumnsAndTheirNotTypedValues) {
  const struct {
    int column;
    bool descending;
    std::u16string a, b;
    int expected;
  } cases[] = {
      {0, false, u"zebra", u"apple", 0},   // the word column never reorders
      {0, true, u"zebra", u"apple", 0},
      {5, false, u"3", u"1", 0},           // nor does a column the list lacks
      {1, false, u"10", u"9", 1},          // numbers, not texts
      {1, true, u"10", u"9", -1},
      {2, false, u"n/a", u"99.5", 1},      // 100 while ascending
      {2, false, u"n/a", u"100.5", -1},
      {2, true, u"n/a", u"0.01", 1},       // -1 while descending: after every value
      {3, false, u"n/a", u"7", 1},
      {3, false, u"2", u"2", 0},
      {4, false, u"n/a", u"999", 1},       // 1000 in the typed-count column
      {4, false, u"n/a", u"1001", -1},
      {4, true, u"n/a", u"1", 1},
      {4, false, u"n/a", u"n/a", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << (c.descending ? " desc" : " asc"));
    flags = {};
    if (c.descending) FlipSortDirection(flags, c.column);
    EXPECT_EQ(CompareWordCells(flags, c.a, c.b, c.column), c.expected);
  }
}

TEST_F(SortColumns, StatisticsColumnsPutTheLargerFirstWhenDescending) {
  EXPECT_EQ(Click({u"0", u"3", u"1"}, 1, CompareStatsCells), (Cells{u"3", u"1", u"0"}));
  EXPECT_EQ(Click({u"0", u"3", u"1"}, 1, CompareStatsCells), (Cells{u"0", u"1", u"3"}));
  EXPECT_EQ(Click({u"0.25", u"1.50", u"0.40"}, 2, CompareStatsCells),
            (Cells{u"1.50", u"0.40", u"0.25"}));
  // The word column keeps the rows where they are.
  EXPECT_EQ(Click({u"you", u"hat", u"sad"}, 0, CompareStatsCells), (Cells{u"you", u"hat", u"sad"}));
}

TEST_F(SortColumns, BothListsShareOneFlagPerColumn) {
  FlipSortDirection(flags, 2);  // a click on column 2 of the custom list
  EXPECT_TRUE(SortsDescending(flags, 2));
  // ... and the statistics list's column 2 now sorts descending first.
  EXPECT_EQ(CompareStatsCells(flags, u"0.50", u"0.20", 2), -1);
  EXPECT_FALSE(FlipSortDirection(flags, kSortColumns));
  EXPECT_FALSE(FlipSortDirection(flags, -1));
}

TEST_F(SortColumns, CellNumbersReadTheirLeadingDigits) {
  EXPECT_DOUBLE_EQ(CellDecimal(u"0.35"), 0.35);
  EXPECT_DOUBLE_EQ(CellDecimal(u"n/a"), 0.0);
  EXPECT_DOUBLE_EQ(CellDecimal(u""), 0.0);
  EXPECT_EQ(CellWhole(u"12"), 12);
  EXPECT_EQ(CellWhole(u"-1"), -1);
  EXPECT_EQ(CellWhole(u"3.9"), 3);
}

}  // namespace
