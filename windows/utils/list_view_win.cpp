/*
 * Helpers for report-mode list views: reading a cell, inserting a column, rescaling column widths
 * after a DPI change, and sorting by a column. A sort first copies the column's text of every row
 * into g_sortCopy, keyed by item data, and then sends LVM_SORTITEMS. During the sort, the compare
 * callback reads those texts through App_SortCellText. The copy is emptied after the sort, so
 * later calls read the list itself.
 */
#include "windows/utils/list_view_win.h"

#include <map>
#include <vector>

#include "windows/app_win.h"

namespace {

// The texts of the column being sorted, by item data; empty between sorts.
struct SortCopy {
  HWND list = nullptr;
  int column = -1;
  std::map<LPARAM, std::u16string> cells;
};
// A single shared copy, so it holds the texts of only one list and column at a time.
SortCopy g_sortCopy;

}  // namespace

std::u16string App_ListCellText(HWND list, int row, int column, size_t maxChars) {
  // The buffer is zero-filled and one longer than maxChars, so the terminator always fits and a
  // failed read gives an empty string.
  std::vector<wchar_t> buffer(maxChars + 1, 0);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return U16(buffer.data());
}

void App_InsertListColumn(HWND list, int index, const wchar_t* title, int width, int format) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = width;
  // A null title becomes an empty column title.
  column.pszText = const_cast<wchar_t*>(title ? title : L"");
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void App_RescaleListColumns(HWND list, int fromDpi, int toDpi) {
  if (!list || fromDpi == toDpi) return;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int c = 0; c < columns; ++c) {
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, c,
                 MAKELPARAM(App_ScaleToDpi(App_ScaleFromDpi(width, fromDpi), toDpi), 0));
  }
}

void App_SortListByColumn(HWND list, int column, size_t maxChars, PFNLVCOMPARE compare) {
  g_sortCopy.list = list;
  g_sortCopy.column = column;
  g_sortCopy.cells.clear();
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // If two rows have the same item data, the later row's text replaces the earlier one's.
    g_sortCopy.cells[item.lParam] = App_ListCellText(list, row, column, maxChars);
  }
  SendMessageW(list, LVM_SORTITEMS, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(compare));
  // Reset right after the sort, so a later call for the same list and column cannot get stale
  // text.
  g_sortCopy = SortCopy{};
}

std::u16string App_SortCellText(HWND list, LPARAM itemData, int column, size_t maxChars) {
  if (g_sortCopy.list == list && g_sortCopy.column == column) {
    const auto found = g_sortCopy.cells.find(itemData);
    // Item data that was not in the list when the copy was taken gives an empty string.
    return found == g_sortCopy.cells.end() ? std::u16string() : found->second;
  }
  LVFINDINFOW find = {};
  find.flags = LVFI_PARAM;
  find.lParam = itemData;
  const int row = static_cast<int>(
      SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  if (row < 0) return std::u16string();
  return App_ListCellText(list, row, column, maxChars);
}
