// The custom-words list view of mode 3 (SysListView32 635, report mode) as
// the custom word list changes it.
#pragma once

#include <windows.h>

#include "drill/custom_words.h"

class ListViewRows : public CustomListView {
 public:
  void Attach(HWND listView) { view_ = listView; }

  int ItemCount() override;
  void DeleteAll() override;
  void InsertRow(int row, intptr_t itemData, const std::u16string& text) override;
  void SetCell(int row, int column, const std::u16string& text) override;
  int FindRowIgnoringCase(const std::u16string& text) override;
  void DeleteRow(int row) override;
  int SelectedRow() override;
  std::u16string RowText(int row, size_t maxChars) override;

 private:
  bool Live() const { return view_ && IsWindow(view_); }
  // Top of the rows, below the header, in client coordinates.
  LONG RowsTop() const;
  HWND view_ = nullptr;
};
