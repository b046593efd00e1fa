// Report-mode list views as the two lists of the trainer use them: the
// custom-words list of mode 3 and the statistics list of the test mode.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <string>

// Text of a cell, at most maxChars characters.
std::u16string App_ListCellText(HWND list, int row, int column, size_t maxChars);

// Inserts a report column with its title, width and alignment (LVCFMT_*).
void App_InsertListColumn(HWND list, int index, const wchar_t* title, int width, int format);

// After a change of DPI: every column's width from fromDpi to toDpi (widths
// the user dragged included). Nothing when list is null.
void App_RescaleListColumns(HWND list, int fromDpi, int toDpi);

// Sorts the rows by a column with LVM_SORTITEMS: compare gets the two rows'
// item data and the column. While the list sorts, App_SortCellText hands the
// comparison each row's cell text (at most maxChars), read before the sort,
// since a list view must not be asked for its rows in the middle of one.
void App_SortListByColumn(HWND list, int column, size_t maxChars, PFNLVCOMPARE compare);
// The sort column's text of the row with this item data: from the copy taken
// for the running sort, else read from list directly.
std::u16string App_SortCellText(HWND list, LPARAM itemData, int column, size_t maxChars);
