// The custom-words list view as the custom word list changes it.
#include "windows/custom_list_win.h"

#include <commctrl.h>

#include <algorithm>

#include "base/text.h"
#include "win32/change_without_drawing_win.h"
#include "win32/list_view_win.h"
#include "win32/wide_string_win.h"

namespace {

// Longer than any word the list holds (99 UTF-8 bytes at most).
constexpr size_t kLongestText = 128;

}  // namespace

int ListViewRows::ItemCount() {
  return Live() ? static_cast<int>(SendMessageW(view_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListViewRows::DeleteAll() {
  if (Live()) SendMessageW(view_, LVM_DELETEALLITEMS, 0, 0);
}

void ListViewRows::InsertRow(int row, intptr_t itemData, const std::u16string& text) {
  if (!Live()) return;
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = const_cast<wchar_t*>(WStr(text));
  item.lParam = static_cast<LPARAM>(itemData);
  SendMessageW(view_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void ListViewRows::SetCell(int row, int column, const std::u16string& text) {
  if (!Live()) return;
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(WStr(text));
  SendMessageW(view_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int ListViewRows::FindRowIgnoringCase(const std::u16string& text) {
  // LVM_FINDITEMW matches case-insensitively only as a prefix search, so
  // compare whole texts row by row.
  const int count = ItemCount();
  for (int row = 0; row < count; ++row)
    if (EqualsIgnoreCase(RowText(row, kLongestText), text)) return row;
  return -1;
}

void ListViewRows::DeleteRow(int row) {
  if (!Live()) return;
  // The rows from the removed one down show other words afterwards, on
  // the same stripes (the colours follow the row index); the rows above,
  // the header and the frame stay as they are. Left to itself, the list
  // view would move the rows below up on the screen, stripes and all.
  const int top = static_cast<int>(SendMessageW(view_, LVM_GETTOPINDEX, 0, 0));
  RECT removed = {};
  removed.left = LVIR_BOUNDS;
  SendMessageW(view_, LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&removed));
  HWND list = view_;
  ChangeWithoutDrawing(list, [list, row] {
    SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
  });
  RECT changed = {};
  GetClientRect(view_, &changed);
  const LONG rowsTop = RowsTop();
  const bool allMoved =
      row < top || SendMessageW(view_, LVM_GETTOPINDEX, 0, 0) != static_cast<LRESULT>(top);
  changed.top = allMoved ? rowsTop : std::max(removed.top, rowsTop);
  if (changed.top < changed.bottom) InvalidateRect(view_, &changed, TRUE);
}

int ListViewRows::SelectedRow() {
  if (!Live()) return -1;
  return static_cast<int>(
      SendMessageW(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

std::u16string ListViewRows::RowText(int row, size_t maxChars) {
  if (!Live()) return std::u16string();
  return App_ListCellText(view_, row, 0, maxChars);
}

LONG ListViewRows::RowsTop() const {
  HWND header = reinterpret_cast<HWND>(SendMessageW(view_, LVM_GETHEADER, 0, 0));
  RECT box = {};
  if (!header || !IsWindowVisible(header) || !GetWindowRect(header, &box)) return 0;
  MapWindowPoints(nullptr, view_, reinterpret_cast<POINT*>(&box), 2);
  return std::max<LONG>(box.bottom, 0);
}
