// The two list boxes of the word-list screen (626 left, 633 right): filled by
// the word-list loader, searched and selected by the typing judge.
#pragma once

#include <windows.h>

#include "drill/judge.h"
#include "drill/wordlists.h"
#include "win32/scroll_bar_snapshot_win.h"

class ListBoxSideLists : public SideListSink, public SideListSearch {
 public:
  // The two list boxes (null handles: no side lists).
  void Attach(HWND left, HWND right);

  void Clear(Side side) override;
  void Append(Side side, const std::u16string& word) override;
  int FindPrefix(Side side, const std::u16string& prefix) override;
  int FindExact(Side side, const std::u16string& word) override;
  void SelectAndScrollToTop(Side side, int index) override;
  // The snapshot of a list's frame and scroll bar (for tests).
  ScrollBarSnapshot& Bar(Side side) { return bars_[side == Side::Left ? 0 : 1]; }

 private:
  HWND Of(Side side) const;
  HWND lists_[2] = {nullptr, nullptr};
  // Their frames and scroll bars drawn again from copies.
  ScrollBarSnapshot bars_[2];
};
