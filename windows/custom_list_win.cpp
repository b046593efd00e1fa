// The custom-words list view of mode 3 (SysListView32 635, report mode) as
// the custom word list changes it.
#include <windows.h>
#include <commctrl.h>

#include "windows/app_win.h"
#include "base/text.h"
#include "drill/custom_words.h"
#include "windows/utils/list_view_win.h"
#include "windows/training_win.h"
#include "windows/utils/fill_without_redraw_win.h"

namespace {

class ListViewRows : public CustomListView {
 public:
  HWND view = nullptr;

  int ItemCount() override {
    return Live() ? static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0)) : 0;
  }
  void DeleteAll() override {
    if (Live()) SendMessageW(view, LVM_DELETEALLITEMS, 0, 0);
  }
  void InsertRow(int row, intptr_t itemData, const std::u16string& text) override {
    if (!Live()) return;
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(WStr(text));
    item.lParam = static_cast<LPARAM>(itemData);
    SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  void SetCell(int row, int column, const std::u16string& text) override {
    if (!Live()) return;
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(WStr(text));
    SendMessageW(view, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  int FindRowIgnoringCase(const std::u16string& text) override {
    // LVM_FINDITEMW matches case-insensitively only as a prefix search, so
    // compare whole texts row by row.
    const int count = ItemCount();
    for (int row = 0; row < count; ++row)
      if (EqualsIgnoreCase(RowText(row, kLongestText), text)) return row;
    return -1;
  }
  void DeleteRow(int row) override {
    if (!Live()) return;
    // A list view that redraws scrolls the rows below up and redraws its
    // scroll bar at once; the repaint that follows the removal does both.
    App_FillWithoutRedraw({view}, [&] {
      SendMessageW(view, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
    });
  }
  int SelectedRow() override {
    if (!Live()) return -1;
    return static_cast<int>(
        SendMessageW(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
  }
  std::u16string RowText(int row, size_t maxChars) override {
    if (!Live()) return std::u16string();
    return App_ListCellText(view, row, 0, maxChars);
  }
  // One invalidation of the whole list rather than one per row.
  void RedrawAll() override {
    if (Live()) InvalidateRect(view, nullptr, TRUE);
  }

 private:
  // Longer than any word the list holds (99 UTF-8 bytes at most).
  static constexpr size_t kLongestText = 128;
  bool Live() const { return view && IsWindow(view); }
};

ListViewRows g_rows;

}  // namespace

void App_AttachCustomListView(HWND listView) {
  g_rows.view = listView;
  CustomListIo.listView = listView ? &g_rows : nullptr;
}
