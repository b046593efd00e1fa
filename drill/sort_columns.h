// Sorting the rows of the two report lists by a clicked column: the
// custom-words list of mode 3 and the test's statistics list. Each column
// index has one direction flag, shared by both lists and kept for the run,
// so a click on column 2 of either list flips the same flag.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The widest of the two lists has five columns.
constexpr int kSortColumns = 5;
// One flag per column, non-zero while the column sorts descending: the drill
// session's SortDirection (drill/drill_session.h).
using SortDirections = std::array<int16_t, kSortColumns>;

// Flips the flag of a column; false (nothing flipped) for a column the lists
// do not have.
bool FlipSortDirection(SortDirections& flags, int column);
bool SortsDescending(const SortDirections& flags, int column);

// The leading number of a cell's text the way the C library reads one
// ("0.31", "12"); 0 when the text does not begin with a number.
double CellDecimal(const std::u16string& text);
long CellWhole(const std::u16string& text);

// The custom-words list: column 1 compares lengths, 2 and 3 decimals, 4
// whole numbers; "n/a" counts 100 (columns 2, 3) or 1000 (column 4) while
// the column's flag is clear and -1 while it is set, so untyped rows end up
// last either way. Column 0 and any other column compare equal. Values are
// compared as 32-bit floats; a set flag reverses the sign.
int CompareWordCells(const SortDirections& flags, const std::u16string& a, const std::u16string& b,
                       int column);

// The statistics list: column 1 (errors) compares whole numbers, columns 2
// (time per character) and 3 (length) decimals, column 0 compares equal. A
// set flag puts the larger value first.
int CompareStatsCells(const SortDirections& flags, const std::u16string& a,
                            const std::u16string& b, int column);
