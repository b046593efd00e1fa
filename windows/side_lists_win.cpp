// The two list boxes of the word-list screen (626 left, 633 right): filled by
// the word-list loader, searched and selected by the typing judge.
#include <windows.h>

#include "windows/app_win.h"
#include "drill/judge.h"
#include "windows/training_win.h"
#include "win32/change_without_drawing_win.h"

namespace {

class ListBoxSideLists : public SideListSink, public SideListSearch {
 public:
  HWND lists[2] = {nullptr, nullptr};

  void Clear(Side side) override {
    if (HWND list = Of(side)) SendMessageW(list, LB_RESETCONTENT, 0, 0);
  }
  void Append(Side side, const std::u16string& word) override {
    if (HWND list = Of(side))
      SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(WStr(word)));
  }

  int FindPrefix(Side side, const std::u16string& prefix) override {
    HWND list = Of(side);
    if (!list) return -1;
    // Every entry begins with the empty text; the list box would not say so.
    if (prefix.empty()) return SendMessageW(list, LB_GETCOUNT, 0, 0) > 0 ? 0 : -1;
    return Found(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(WStr(prefix))));
  }
  int FindExact(Side side, const std::u16string& word) override {
    HWND list = Of(side);
    if (!list) return -1;
    return Found(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(WStr(word))));
  }
  void SelectAndScrollToTop(Side side, int index) override {
    HWND list = Of(side);
    if (!list) return;
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // Top first: selecting an entry scrolls it into view. The list box
    // would scroll its rows and draw its scroll bar at once; one repaint of
    // its rows (and of the bar, when its thumb moved) does the same later.
    App_ChangeWithoutDrawing(list, [list, index] {
      SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
      SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    });
    if (SendMessageW(list, LB_GETTOPINDEX, 0, 0) != top ||
        SendMessageW(list, LB_GETCURSEL, 0, 0) != selected)
      InvalidateRect(list, nullptr, TRUE);
  }

 private:
  HWND Of(Side side) const {
    HWND list = lists[side == Side::Left ? 0 : 1];
    return list && IsWindow(list) ? list : nullptr;
  }
  static int Found(LRESULT result) { return result == LB_ERR ? -1 : static_cast<int>(result); }
};

ListBoxSideLists g_sideLists;

}  // namespace

SideListSink& App_AttachSideLists(HWND leftList, HWND rightList) {
  g_sideLists.lists[0] = leftList;
  g_sideLists.lists[1] = rightList;
  JudgeIo.sideLists = (leftList || rightList) ? &g_sideLists : nullptr;
  return g_sideLists;
}
