#include "windows/progress_mistakes_view_win.h"

#include <algorithm>

#include "progress/keyboard.h"
#include "resources/resource.h"
#include "win32/gdi_object_win.h"
#include "win32/list_view_win.h"
#include "trainer/trainer.h"
#include "windows/main_frame_win.h"

namespace {

const int kColumns[] = {IDS_PROGRESS_EXPECTED, IDS_PROGRESS_TYPED_INSTEAD, IDS_PROGRESS_TIMES};

// A character as the list shows it: Space, Tab and Enter by the caption of
// their key.
std::wstring CharText(char16_t ch, int language) {
  if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n') {
    const KeyCap* key = Progress_FindKey(Progress_Keyboard(language), ch == u'\n' ? u'\r' : ch);
    if (key && key->label && key->label[0]) return reinterpret_cast<const wchar_t*>(key->label);
  }
  return std::wstring(1, static_cast<wchar_t>(ch));
}

// The column widths for a text height in pixels.
void SizeColumns(HWND list, int fh) {
  const int widths[] = {fh * 8, fh * 10, fh * 6};
  for (int i = 0; i < 3; ++i) SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[i]);
}

}  // namespace

void ProgressMistakesView::Relabel() {
  if (HWND list = Child(IDC_PROGRESS_MISTAKES))
    for (int i = 0; i < 3; ++i) SetListColumnTitle(list, i, Text(kColumns[i]).c_str());
}

void ProgressMistakesView::SetFont() {
  if (HWND list = Child(IDC_PROGRESS_MISTAKES))
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(data_.font), TRUE);
}

// The list is virtual: it asks for the text of the rows it shows (Cell), so
// that years of mistakes cost no more to show than a few. A reload leaves no
// row chosen and the first row at the top.
void ProgressMistakesView::Reloaded(bool) {
  mistakes_ = Progress_Mistakes(data_.keys);
  HWND list = Child(IDC_PROGRESS_MISTAKES);
  if (!list) return;  // made with the rows when the view is first shown
  LVITEMW none = {};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  SendMessageW(list, LVM_SETITEMCOUNT, mistakes_.size(), 0);
  if (!mistakes_.empty()) SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
}

// The list fills the view.
void ProgressMistakesView::LayOut(const ProgressViewBox& box) {
  area_ = box.area;
  fontHeight_ = box.fontHeight;
  if (HWND list = Child(IDC_PROGRESS_MISTAKES)) {
    MoveToBox(list, area_, data_.dpi, true);
    SizeColumns(list, data_.fontHeight);
  }
}

// A window opened for the chart or the keyboard does without the list.
HWND ProgressMistakesView::List() {
  if (HWND list = Child(IDC_PROGRESS_MISTAKES)) return list;
  HWND list = Progress_MakeChild(window_, data_, WC_LISTVIEWW,
                                 WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
                                 IDC_PROGRESS_MISTAKES);
  if (!list) return nullptr;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < 3; ++i)
    InsertListColumn(list, i, Text(kColumns[i]).c_str(), 100, i == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(data_.font), FALSE);
  MoveToBox(list, area_, data_.dpi, false);
  SizeColumns(list, data_.fontHeight);
  SendMessageW(list, LVM_SETITEMCOUNT, mistakes_.size(), 0);
  return list;
}

void ProgressMistakesView::Show(bool shown) {
  HWND list = shown ? List() : Child(IDC_PROGRESS_MISTAKES);
  if (list) ShowWindow(list, shown && !mistakes_.empty() ? SW_SHOWNA : SW_HIDE);
}

// Without mistakes, a sentence in place of the list.
void ProgressMistakesView::Paint(HDC dc) {
  if (!mistakes_.empty()) return;
  const RECT area = Pixels(area_);
  FillRectWith(dc, area, RGB(0xFF, 0xFF, 0xFF));
  const std::wstring sentence = Text(IDS_PROGRESS_NO_MISTAKES);
  RECT text = {area.left + 20, area.top, area.right - 20, area.bottom};
  RECT measured = text;
  DrawTextW(dc, sentence.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  text.top = area.top + std::max<LONG>(0, (area.bottom - area.top - (measured.bottom - measured.top)) / 2);
  SetTextColor(dc, RGB(0x30, 0x30, 0x30));
  DrawTextW(dc, sentence.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

std::wstring ProgressMistakesView::Cell(size_t row, int column) const {
  if (row >= mistakes_.size()) return std::wstring();
  const Mistake& m = mistakes_[row];
  if (column == 0) return CharText(m.expected, data_.language);
  if (column == 1) return CharText(m.typed, data_.language);
  return std::to_wstring(m.times);
}

bool ProgressMistakesView::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom != IDC_PROGRESS_MISTAKES) return false;
  result = 0;
  if (header->code == LVN_GETDISPINFOW) {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0) {
      const std::wstring text = Cell(static_cast<size_t>(item.iItem), item.iSubItem);
      lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    }
    return true;
  }
  if (header->code == NM_CUSTOMDRAW) {
    // Every other row interlaced, as in the trainer's other lists.
    NMLVCUSTOMDRAW& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
      result = CDRF_NOTIFYITEMDRAW;
      return true;
    }
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw.nmcd.dwItemSpec & 1))
      draw.clrTextBk = data_.frame.trainer.AppSettings.DS_InterlacedColor;
    result = CDRF_DODEFAULT;
    return true;
  }
  return false;
}
