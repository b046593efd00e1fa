/*
 * Runs the Speed view: a CPM/WPM radio pair above a chart built from the history rows. Reloaded
 * and OnCommand rebuild chart_ from data_.history with the current wpm_ choice. LayOut places the
 * radios and keeps the chart's pixel rectangle. Paint gathers the chart's texts, draws into that
 * rectangle and keeps the plotted count that Plotted returns.
 */
#include "windows/progress_speed_view_win.h"

#include "base/languages.h"
#include "resources/resource.h"
#include "windows/speed_chart_win.h"
#include "windows/strings_win.h"

void ProgressSpeedView::Create() {
  Progress_MakeChild(window_, data_, L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, IDC_PROGRESS_CPM,
                     Text(IDS_PROGRESS_CPM).c_str());
  Progress_MakeChild(window_, data_, L"BUTTON", BS_AUTORADIOBUTTON, IDC_PROGRESS_WPM, Text(IDS_PROGRESS_WPM).c_str());
  // CPM starts checked, matching the initial wpm_ of false.
  SendMessageW(Child(IDC_PROGRESS_CPM), BM_SETCHECK, BST_CHECKED, 0);
}

void ProgressSpeedView::Relabel() {
  SetWindowTextW(Child(IDC_PROGRESS_CPM), Text(IDS_PROGRESS_CPM).c_str());
  SetWindowTextW(Child(IDC_PROGRESS_WPM), Text(IDS_PROGRESS_WPM).c_str());
}

void ProgressSpeedView::SetFont() {
  for (int id : {IDC_PROGRESS_CPM, IDC_PROGRESS_WPM})
    SendMessageW(Child(id), WM_SETFONT, reinterpret_cast<WPARAM>(data_.font), TRUE);
}

void ProgressSpeedView::Reloaded(bool) {
  // The language flag goes unused: the chart is rebuilt on every reload, from the rows just read.
  chart_ = Progress_SpeedChart(data_.history.rows, data_.language, wpm_);
}

// The CPM / WPM switch above the chart.
void ProgressSpeedView::LayOut(const ProgressViewBox& box) {
  const Rect& v = box.area;
  const int fh = box.fontHeight;
  const int radioHeight = fh * 3 / 2;
  int x = v.left;
  for (int id : {IDC_PROGRESS_CPM, IDC_PROGRESS_WPM}) {
    // Each radio is its label's width plus two text heights. At fh 13, a 40-pixel label gives a
    // 66-pixel radio, and the next radio starts 13 pixels further right.
    const int radioWidth =
        Progress_TextWidth96(window_, data_, Text(id == IDC_PROGRESS_CPM ? IDS_PROGRESS_CPM : IDS_PROGRESS_WPM)) +
        fh * 2;
    MoveToBox(Child(id), {x, v.top, x + radioWidth, v.top + radioHeight}, data_.dpi, true);
    x += radioWidth + fh;
  }
  // The chart starts half a text height below the radios. With fh 13 that is 19 + 6 = 25 below the
  // area's top.
  chartArea_ = Pixels({v.left, v.top + radioHeight + fh / 2, v.right, v.bottom});
}

void ProgressSpeedView::Show(bool shown) {
  ShowWindow(Child(IDC_PROGRESS_CPM), shown ? SW_SHOWNA : SW_HIDE);
  ShowWindow(Child(IDC_PROGRESS_WPM), shown ? SW_SHOWNA : SW_HIDE);
}

void ProgressSpeedView::Paint(HDC dc) {
  SpeedChartTexts texts;
  texts.speed = Text(wpm_ ? IDS_PROGRESS_WPM : IDS_PROGRESS_CPM);
  texts.accuracy = Text(IDS_PROGRESS_ACCURACY);
  texts.average = Progress_TextWithNumber(data_, IDS_PROGRESS_AVERAGE, static_cast<long long>(kChartAverageOf));
  texts.shown = Progress_TextWithNumber(data_, IDS_PROGRESS_TESTS_SHOWN, static_cast<long long>(chart_.tests.size()));
  texts.empty = Text(IDS_PROGRESS_EMPTY);
  texts.locale = MAKELCID(App_LanguageInfo(data_.language).resourceLanguage, SORT_DEFAULT);
  // Kept so that Plotted reports what this paint drew.
  plotted_ = DrawSpeedChart(dc, chartArea_, chart_, texts, data_.fontHeight);
}

bool ProgressSpeedView::OnCommand(int id) {
  if (id != IDC_PROGRESS_CPM && id != IDC_PROGRESS_WPM) return false;
  wpm_ = id == IDC_PROGRESS_WPM;
  chart_ = Progress_SpeedChart(data_.history.rows, data_.language, wpm_);
  // No erase: the window's paint fills the whole background itself.
  InvalidateRect(window_, nullptr, FALSE);
  return true;
}
