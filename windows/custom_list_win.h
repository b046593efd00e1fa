// The custom-words list view (SysListView32 635, report mode) as
// the custom word list changes it.
#pragma once

#include <windows.h>

#include "drill/custom_words.h"
#include "win32/scroll_bar_snapshot_win.h"

class ListViewRows : public CustomListView {
 public:
  void Attach(HWND listView) {
    view_ = listView;
    bar_.Attach(listView);
  }

  int ItemCount() override;
  void DeleteAll() override;
  void InsertRow(int row, intptr_t itemData, const std::u16string& text) override;
  void SetCell(int row, int column, const std::u16string& text) override;
  int FindRowIgnoringCase(const std::u16string& text) override;
  void DeleteRow(int row) override;
  int SelectedRow() override;
  std::u16string RowText(int row, size_t maxChars) override;
  // The snapshot of the list view's frame and scroll bar (for tests).
  ScrollBarSnapshot& Bar() { return bar_; }

 private:
  bool Live() const { return view_ && IsWindow(view_); }
  // Top of the rows, below the header, in client coordinates.
  LONG RowsTop() const;
  HWND view_ = nullptr;
  // Its frame and scroll bar drawn again from a copy.
  ScrollBarSnapshot bar_;
};
