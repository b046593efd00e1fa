// The Mistakes view: what was typed instead of what, most frequent first, in
// a virtual list made the first time the view is shown.
#pragma once

#include <vector>

#include "windows/progress_view_win.h"

class ProgressMistakesView : public ProgressView {
 public:
  using ProgressView::ProgressView;

  void Relabel() override;
  void SetFont() override;
  void Reloaded(bool languageChanged) override;
  void LayOut(const ProgressViewBox& box) override;
  void Show(bool shown) override;
  void Paint(HDC dc) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;

 private:
  HWND List();
  std::wstring Cell(size_t row, int column) const;

  std::vector<Mistake> mistakes_;  // the rows of the list
  Rect area_ = {};                 // at 96 DPI
  int fontHeight_ = 0;             // at 96 DPI
};
