/*
 * Compares cell texts of the two report lists by column, reading each cell's leading number
 * through the C library. Both comparers read the column's flag through SortsDescending, which
 * treats a column outside the array as ascending. Ordered then turns two values into 1, -1 or 0
 * and negates that for a descending column.
 */
#include "drill/sort_columns.h"

#include <cstdlib>

#include "base/text.h"

namespace {

constexpr char16_t kNotTyped[] = u"n/a";

int Ordered(float a, float b, bool descending) {
  // Gives 1 when a is larger, so negating it for descending puts the larger value first.
  const int ascending = a > b ? 1 : a < b ? -1 : 0;
  return descending ? -ascending : ascending;
}

}  // namespace

bool FlipSortDirection(SortDirections& flags, int column) {
  // Columns outside 0 to 4 are refused so that flags is never indexed out of range.
  if (column < 0 || column >= kSortColumns) return false;
  flags[column] = flags[column] ? 0 : 1;
  return true;
}

bool SortsDescending(const SortDirections& flags, int column) {
  return column >= 0 && column < kSortColumns && flags[column] != 0;
}

double CellDecimal(const std::u16string& text) {
  return std::strtod(NarrowAscii(text).c_str(), nullptr);
}

long CellWhole(const std::u16string& text) {
  return std::strtol(NarrowAscii(text).c_str(), nullptr, 10);
}

int CompareWordCells(const SortDirections& flags, const std::u16string& a, const std::u16string& b,
                       int column) {
  const bool descending = SortsDescending(flags, column);
  float notTyped = 0;
  switch (column) {
    case 1:
      return Ordered(static_cast<float>(CellDecimal(a)), static_cast<float>(CellDecimal(b)),
                     descending);
    case 2:
    // The untyped value follows the direction. Ascending, "n/a" reads as 100, after every value
    // below it. Descending, it reads as -1, so against "0.01" Ordered(-1, 0.01, true) gives 1 and
    // it still comes last.
    case 3: notTyped = descending ? -1.0f : 100.0f; break;
    case 4: notTyped = descending ? -1.0f : 1000.0f; break;
    default: return 0;  // "Word" and unknown columns leave the order alone
  }
  auto value = [&](const std::u16string& text) {
    if (text == kNotTyped) return notTyped;
    return static_cast<float>(column == 4 ? CellWhole(text) : CellDecimal(text));
  };
  return Ordered(value(a), value(b), descending);
}

int CompareStatsCells(const SortDirections& flags, const std::u16string& a,
                            const std::u16string& b, int column) {
  const bool descending = SortsDescending(flags, column);
  switch (column) {
    case 1:
      return Ordered(static_cast<float>(CellWhole(a)), static_cast<float>(CellWhole(b)),
                     descending);
    case 2:
    case 3:
      return Ordered(static_cast<float>(CellDecimal(a)), static_cast<float>(CellDecimal(b)),
                     descending);
    default: return 0;
  }
}
