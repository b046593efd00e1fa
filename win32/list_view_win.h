// Report-mode list views: cell texts, columns made with their titles and
// rescaled with the DPI, and sorting by a column.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <functional>
#include <string>

// Text of a cell, at most maxChars characters.
std::u16string App_ListCellText(HWND list, int row, int column, size_t maxChars);

// Inserts a report column with its title, width and alignment (LVCFMT_*).
void InsertListColumn(HWND list, int index, const wchar_t* title, int width, int format);

// Sets the title of a column (after a change of language).
void SetListColumnTitle(HWND list, int index, const wchar_t* title);

// After a change of DPI: every column's width from fromDpi to toDpi (widths
// the user dragged included). Nothing when list is null.
void RescaleListColumns(HWND list, int fromDpi, int toDpi);

// A comparison of two cells' texts: negative, zero or positive.
using CellComparison = std::function<int(const std::u16string& a, const std::u16string& b)>;
// Sorts the rows by a column with LVM_SORTITEMS; compare gets the two rows'
// cell texts in that column (at most maxChars), read before the sort.
void SortListByColumn(HWND list, int column, size_t maxChars, const CellComparison& compare);
