/*
 * Wraps list-view messages for report mode. SortListByColumn first copies every row's text in the
 * sort column into a map keyed by item data. It then sends LVM_SORTITEMS with that map as the
 * context, so CompareCopiedCells compares the copies and never asks the list for rows mid-sort.
 * Cell texts come through App_ListCellText, cut at maxChars.
 */
#include "win32/list_view_win.h"

#include <map>
#include <vector>

#include "base/geometry.h"
#include "win32/wide_string_win.h"

namespace {

// The texts of the column being sorted, by item data, read before the sort:
// a list view must not be asked for its rows in the middle of one.
struct SortRun {
  std::map<LPARAM, std::u16string> cells;
  const CellComparison* compare;
};

// Item data missing from the map compares as an empty text.
const std::u16string& CellOf(const SortRun& run, LPARAM itemData) {
  static const std::u16string none;
  const auto found = run.cells.find(itemData);
  return found == run.cells.end() ? none : found->second;
}

// LVM_SORTITEMS passes the two rows' item data, and as context the wParam it was sent with, here
// the SortRun.
int CALLBACK CompareCopiedCells(LPARAM itemData1, LPARAM itemData2, LPARAM context) {
  const SortRun& run = *reinterpret_cast<const SortRun*>(context);
  return (*run.compare)(CellOf(run, itemData1), CellOf(run, itemData2));
}

}  // namespace
std::u16string App_ListCellText(HWND list, int row, int column, size_t maxChars) {
  // One extra place for the terminating null, and zero-filled so a failed read gives an empty
  // string. With maxChars 3, "abcdef" comes back as "abc".
  std::vector<wchar_t> buffer(maxChars + 1, 0);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return U16(buffer.data());
}

void InsertListColumn(HWND list, int index, const wchar_t* title, int width, int format) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = width;
  column.pszText = const_cast<wchar_t*>(title ? title : L"");
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void SetListColumnTitle(HWND list, int index, const wchar_t* title) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT;
  column.pszText = const_cast<wchar_t*>(title ? title : L"");
  SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void RescaleListColumns(HWND list, int fromDpi, int toDpi) {
  if (!list || fromDpi == toDpi) return;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // The header control gives the column count; with no header nothing is rescaled.
  const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int c = 0; c < columns; ++c) {
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, c,
                 MAKELPARAM(ScaleToDpi(ScaleFromDpi(width, fromDpi), toDpi), 0));
  }
}

void SortListByColumn(HWND list, int column, size_t maxChars, const CellComparison& compare) {
  SortRun run{{}, &compare};
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // Only LVIF_PARAM is asked for, so only the item data (lParam) is read.
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Rows with the same item data share one entry: the last row read wins, and both compare with
    // its text.
    run.cells[item.lParam] = App_ListCellText(list, row, column, maxChars);
  }
  SendMessageW(list, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&run),
               reinterpret_cast<LPARAM>(CompareCopiedCells));
}
