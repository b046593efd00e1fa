// The two list boxes of the word-list screen.
#include "windows/side_lists_win.h"

#include "win32/change_without_drawing_win.h"
#include "win32/wide_string_win.h"

namespace {

int Found(LRESULT result) { return result == LB_ERR ? -1 : static_cast<int>(result); }

}  // namespace

void ListBoxSideLists::Attach(HWND left, HWND right) {
  lists_[0] = left;
  lists_[1] = right;
  bars_[0].Attach(left);
  bars_[1].Attach(right);
}

void ListBoxSideLists::Clear(Side side) {
  if (HWND list = Of(side)) SendMessageW(list, LB_RESETCONTENT, 0, 0);
}

void ListBoxSideLists::Append(Side side, const std::u16string& word) {
  if (HWND list = Of(side))
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(WStr(word)));
}

int ListBoxSideLists::FindPrefix(Side side, const std::u16string& prefix) {
  HWND list = Of(side);
  if (!list) return -1;
  // Every entry begins with the empty text; the list box would not say so.
  if (prefix.empty()) return SendMessageW(list, LB_GETCOUNT, 0, 0) > 0 ? 0 : -1;
  return Found(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(WStr(prefix))));
}

int ListBoxSideLists::FindExact(Side side, const std::u16string& word) {
  HWND list = Of(side);
  if (!list) return -1;
  return Found(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(WStr(word))));
}

void ListBoxSideLists::SelectAndScrollToTop(Side side, int index) {
  HWND list = Of(side);
  if (!list) return;
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // Top first: selecting an entry scrolls it into view. The list box
  // would scroll its rows and draw its scroll bar at once; one repaint of
  // its rows (and of the bar, when its thumb moved, from its snapshot)
  // does the same later.
  ChangeWithoutDrawing(list, [list, index] {
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  });
  if (SendMessageW(list, LB_GETTOPINDEX, 0, 0) != top ||
      SendMessageW(list, LB_GETCURSEL, 0, 0) != selected)
    InvalidateRect(list, nullptr, TRUE);
}

HWND ListBoxSideLists::Of(Side side) const {
  HWND list = lists_[side == Side::Left ? 0 : 1];
  return list && IsWindow(list) ? list : nullptr;
}
