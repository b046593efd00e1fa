// The Progress window: the Speed, Keys and Mistakes views of what the tests
// recorded, and the weak-key drill. Drawn off screen and copied in one step.
#include "windows/progress_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "drill/custom_words.h"
#include "drill/judge_state.h"
#include "progress/history.h"
#include "progress/key_stats.h"
#include "progress/keyboard.h"
#include "progress/speed_chart.h"
#include "progress/test_progress.h"
#include "progress/weak_keys.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/desktop_win.h"
#include "win32/wide_string_win.h"
#include "windows/main_frame_win.h"
#include "windows/strings_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/buffered_paint_win.h"
#include "win32/close_on_escape_win.h"
#include "windows/keyboard_view_win.h"
#include "windows/lessons_screen_win.h"
#include "win32/gdi_object_win.h"
#include "win32/list_view_win.h"
#include "windows/speed_chart_win.h"

namespace {

constexpr int kProgressWidth = 780;
constexpr int kProgressHeight = 580;
constexpr int kProgressMinWidth = 460;
constexpr int kProgressMinHeight = 360;
// Text height in pixels follows the client size within these bounds.
constexpr int kMinFont = 13;
constexpr int kMaxFont = 24;
constexpr size_t kListChars = 64;

const int kTabTitles[] = {IDS_PROGRESS_SPEED, IDS_PROGRESS_KEYS, IDS_PROGRESS_MISTAKES};
const int kMistakeColumns[] = {IDS_PROGRESS_EXPECTED, IDS_PROGRESS_TYPED_INSTEAD, IDS_PROGRESS_TIMES};

// What tells that a file changed since it was read.
struct FileStamp {
  bool exists = false;
  ULONGLONG size = 0;
  ULONGLONG written = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && size == o.size && written == o.written;
  }
};

FileStamp StampOf(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  if (!GetFileAttributesExW(WStr(path), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.written = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                  data.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

struct ProgressState {
  explicit ProgressState(MainFrame& f) : frame(f) {}
  MainFrame& frame;
  int language = 0;
  int view = ViewSpeed;
  bool wpm = false;
  HistoryTable history;  // the tests the Speed view plots, and the count of bad lines
  KeyStats keys;
  std::vector<Mistake> mistakes;  // the rows of the Mistakes list
  SpeedChart chart;
  FileStamp historyStamp, keysStamp;
  std::vector<PlacedKey> placed;
  // The learner's own keyboard when the lessons teach one: placed points
  // into it.
  OwnedKeyboard ownKeyboard;
  int hovered = -1;
  int selected = -1;
  bool trackingMouse = false;
  int plotted = 0;
  int fontHeight = 0;
  OwnedFont font;
  OwnedBrush background;
  PaintBuffer buffer;
  RECT viewArea = {};
  RECT chartArea = {};
  RECT keyboardArea = {};
  RECT legendArea = {};
  // What the layout was made for: it is made again only when one changes.
  SIZE laidOutSize = {};
  int laidOutLanguage = 0;
};

ProgressState* StateOf(HWND window) {
  return reinterpret_cast<ProgressState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A text of the settings' language.
std::wstring Str(const ProgressState& st, int id) {
  return App_LoadString(id, st.frame.trainer.AppSettings.Language);
}

// A string of the table with its "%d" replaced by value.
std::wstring WithNumber(const ProgressState& st, int id, long long value) {
  std::wstring text = Str(st, id);
  const size_t at = text.find(L"%d");
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(value));
  return text;
}

HWND Child(HWND window, int id) { return GetDlgItem(window, id); }

HWND MakeChild(HWND window, const ProgressState& st, const wchar_t* className, DWORD style, int id,
               const wchar_t* text = L"") {
  HWND child = CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 0, 0, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               st.frame.AppInstance, nullptr);
  App_CloseParentOnEscape(child);
  return child;
}

void SetTextIfChanged(HWND control, const std::wstring& text) {
  wchar_t current[512] = {};
  GetWindowTextW(control, current, 512);
  if (text != current) SetWindowTextW(control, text.c_str());
}

// Widths of texts in one font, measured on one device context.
class TextMeasure {
 public:
  TextMeasure(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
    previous_ = SelectObject(dc_, font);
  }
  ~TextMeasure() {
    SelectObject(dc_, previous_);
    ReleaseDC(window_, dc_);
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  int Width(const std::wstring& text) const {
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previous_;
};

// A character as the Mistakes list shows it: Space, Tab and Enter by the
// caption of their key.
std::wstring CharText(char16_t ch, int language) {
  if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n') {
    const KeyCap* key = Progress_FindKey(Progress_Keyboard(language), ch == u'\n' ? u'\r' : ch);
    if (key && key->label && key->label[0]) return reinterpret_cast<const wchar_t*>(key->label);
  }
  return std::wstring(1, static_cast<wchar_t>(ch));
}

// ------------------------------------------------------------------ data ---

void RebuildChart(ProgressState& st) {
  st.chart = Progress_SpeedChart(st.history.rows, st.language, st.wpm);
}

// The list is virtual: it asks for the text of the rows it shows
// (MistakeCell), so that years of mistakes cost no more to show than a few.
// A reload leaves no row chosen and the first row at the top.
void FillMistakes(HWND window, ProgressState& st) {
  st.mistakes = Progress_Mistakes(st.keys);
  HWND list = Child(window, IDC_PROGRESS_MISTAKES);
  if (!list) return;  // made with the rows when the view is first shown
  LVITEMW none = {};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  SendMessageW(list, LVM_SETITEMCOUNT, st.mistakes.size(), 0);
  if (!st.mistakes.empty()) SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
}

std::wstring MistakeCell(const ProgressState& st, size_t row, int column) {
  if (row >= st.mistakes.size()) return std::wstring();
  const Mistake& m = st.mistakes[row];
  if (column == 0) return CharText(m.expected, st.language);
  if (column == 1) return CharText(m.typed, st.language);
  return std::to_wstring(m.times);
}

void ShowSkippedRows(HWND window, const ProgressState& st) {
  HWND note = Child(window, IDC_PROGRESS_SKIPPED);
  const bool any = st.history.badLines > 0;
  if (any) SetTextIfChanged(note, WithNumber(st, IDS_PROGRESS_SKIPPED, static_cast<long long>(st.history.badLines)));
  ShowWindow(note, any ? SW_SHOWNA : SW_HIDE);
}

// The figures of the key pointed at, else of the selected one, else how to
// choose one.
void ShowKeyFigures(HWND window, const ProgressState& st) {
  const int index = st.hovered >= 0 ? st.hovered : st.selected;
  std::wstring text;
  if (index < 0 || index >= static_cast<int>(st.placed.size()) || st.placed[index].cap->unshifted == 0) {
    text = Str(st, IDS_PROGRESS_KEY_HINT);
  } else {
    const KeyCap& cap = *st.placed[index].cap;
    text = App_KeyName(cap);
    if (cap.hand != KeyHand::None)
      text += L"  \x2014  " + Str(st, cap.hand == KeyHand::Left ? IDS_PROGRESS_LEFT_HAND : IDS_PROGRESS_RIGHT_HAND);
    text += L"\r\n";
    const KeyFigures f = Progress_KeyFigures(st.keys, cap);
    if (f.presses == 0) {
      text += Str(st, IDS_PROGRESS_NOT_TYPED);
    } else {
      wchar_t rate[32];
      std::swprintf(rate, 32, L"%.1f%%", 100.0 * f.ErrorRate());
      const std::wstring gap = L"      ";
      text += Str(st, IDS_PROGRESS_PRESSES) + L": " + std::to_wstring(f.presses) + gap + Str(st, IDS_PROGRESS_ERRORS) +
              L": " + std::to_wstring(f.errors) + gap + Str(st, IDS_PROGRESS_RATE) + L": " + rate + gap +
              Str(st, IDS_PROGRESS_MEAN_TIME) + L": " +
              (f.timedPresses ? std::to_wstring(static_cast<long long>(f.MeanMs() + 0.5)) + L" ms" : L"\x2014");
    }
  }
  SetTextIfChanged(Child(window, IDC_PROGRESS_FIGURES), text);
}

// ---------------------------------------------------------------- layout ---

void SetFonts(HWND window, ProgressState& st, int height) {
  if (height == st.fontHeight && st.font) return;
  HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial");
  if (!font) return;
  for (int id : {IDC_PROGRESS_TABS, IDC_PROGRESS_CPM, IDC_PROGRESS_WPM, IDC_PROGRESS_MISTAKES, IDC_PROGRESS_DRILL,
                 IDC_PROGRESS_FIGURES, IDC_PROGRESS_SKIPPED})
    SendMessageW(Child(window, id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  st.font.Reset(font);
  st.fontHeight = height;
}

// The Mistakes list's column widths for a text height.
void SizeMistakeColumns(HWND list, int fh) {
  const int widths[] = {fh * 8, fh * 10, fh * 6};
  for (int i = 0; i < 3; ++i) SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[i]);
}

void SetMistakeColumnTitles(HWND list, const ProgressState& st) {
  for (int i = 0; i < 3; ++i) App_SetListColumnTitle(list, i, Str(st, kMistakeColumns[i]).c_str());
}

// The Mistakes list is made the first time its view is shown: a window
// opened for the chart or the keyboard does without it.
HWND MistakesList(HWND window, ProgressState& st) {
  if (HWND list = Child(window, IDC_PROGRESS_MISTAKES)) return list;
  HWND list = MakeChild(window, st, WC_LISTVIEWW,
                        WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
                        IDC_PROGRESS_MISTAKES);
  if (!list) return nullptr;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < 3; ++i)
    App_InsertListColumn(list, i, Str(st, kMistakeColumns[i]).c_str(), 100, i == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(st.font.get()), FALSE);
  const RECT& v = st.viewArea;
  MoveWindow(list, v.left, v.top, v.right - v.left, v.bottom - v.top, FALSE);
  SizeMistakeColumns(list, st.fontHeight);
  SendMessageW(list, LVM_SETITEMCOUNT, st.mistakes.size(), 0);
  return list;
}

void ShowViewControls(HWND window, ProgressState& st) {
  const bool speed = st.view == ViewSpeed;
  const bool mistakes = st.view == ViewMistakes;
  ShowWindow(Child(window, IDC_PROGRESS_CPM), speed ? SW_SHOWNA : SW_HIDE);
  ShowWindow(Child(window, IDC_PROGRESS_WPM), speed ? SW_SHOWNA : SW_HIDE);
  ShowWindow(Child(window, IDC_PROGRESS_FIGURES), st.view == ViewKeys ? SW_SHOWNA : SW_HIDE);
  HWND list = mistakes ? MistakesList(window, st) : Child(window, IDC_PROGRESS_MISTAKES);
  if (list) ShowWindow(list, mistakes && !st.mistakes.empty() ? SW_SHOWNA : SW_HIDE);
}

// Everything from the client size: the text height, the tab strip, the
// bottom line with the drill button, and the area of each view.
void LayOut(HWND window, ProgressState& st) {
  RECT client;
  GetClientRect(window, &client);
  const int w = client.right;
  const int h = client.bottom;
  if (w <= 0 || h <= 0) return;
  if (w == st.laidOutSize.cx && h == st.laidOutSize.cy && st.language == st.laidOutLanguage) return;
  st.laidOutSize = {w, h};
  st.laidOutLanguage = st.language;
  const int fh = std::max(kMinFont, std::min({kMaxFont, h / 30, w / 44}));
  SetFonts(window, st, fh);
  const int m = fh * 2 / 3;

  HWND tabs = Child(window, IDC_PROGRESS_TABS);
  RECT item = {};
  SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  // Only the strip of tabs: the views are drawn below it, not in its pane.
  const int tabHeight = item.bottom > 0 ? item.bottom + 2 : fh * 2;
  MoveWindow(tabs, m, m, w - 2 * m, tabHeight, TRUE);

  const int barHeight = fh * 2;
  const int barTop = h - m - barHeight;
  const TextMeasure measure(window, st.font.get());
  const int drillWidth = measure.Width(Str(st, IDS_PROGRESS_DRILL)) + fh * 2;
  MoveWindow(Child(window, IDC_PROGRESS_DRILL), w - m - drillWidth, barTop, drillWidth, barHeight, TRUE);
  MoveWindow(Child(window, IDC_PROGRESS_SKIPPED), m, barTop, std::max(0, w - 3 * m - drillWidth), barHeight,
             TRUE);

  st.viewArea = {m, m + tabHeight + m, w - m, barTop - m};
  const RECT& v = st.viewArea;

  // Speed: the CPM / WPM switch above the chart.
  const int radioHeight = fh * 3 / 2;
  int x = v.left;
  for (int id : {IDC_PROGRESS_CPM, IDC_PROGRESS_WPM}) {
    const int radioWidth = measure.Width(Str(st, id == IDC_PROGRESS_CPM ? IDS_PROGRESS_CPM : IDS_PROGRESS_WPM)) +
                           fh * 2;
    MoveWindow(Child(window, id), x, v.top, radioWidth, radioHeight, TRUE);
    x += radioWidth + fh;
  }
  st.chartArea = {v.left, v.top + radioHeight + fh / 2, v.right, v.bottom};

  // Keys: the keyboard, the figures of a key under it, the legend at the
  // bottom, all as wide as the keyboard.
  const int figuresHeight = fh * 3;
  const int legendHeight = fh * 2;
  st.keyboardArea = {v.left, v.top, v.right, std::max<LONG>(v.top, v.bottom - figuresHeight - legendHeight - fh / 2)};
  st.placed = App_PlaceKeys(App_LessonsKeyboard(st.language, st.ownKeyboard), st.keyboardArea);
  LONG left = v.left, right = v.right;
  if (!st.placed.empty()) {
    left = st.placed.front().rect.left;
    right = st.placed.front().rect.right;
    for (const PlacedKey& key : st.placed) {
      left = std::min(left, key.rect.left);
      right = std::max(right, key.rect.right);
    }
  }
  LONG keyboardBottom = st.keyboardArea.top;
  for (const PlacedKey& key : st.placed) keyboardBottom = std::max(keyboardBottom, key.rect.bottom);
  MoveWindow(Child(window, IDC_PROGRESS_FIGURES), left, keyboardBottom + fh / 2, right - left, figuresHeight, TRUE);
  st.legendArea = {left, keyboardBottom + fh / 2 + figuresHeight, right,
                   keyboardBottom + fh / 2 + figuresHeight + legendHeight};

  // Mistakes: the list fills the view.
  if (HWND list = Child(window, IDC_PROGRESS_MISTAKES)) {
    MoveWindow(list, v.left, v.top, v.right - v.left, v.bottom - v.top, TRUE);
    SizeMistakeColumns(list, fh);
  }
}

// The tabs' titles in the current language, given with TCM_INSERTITEMW
// (the tabs made) or TCM_SETITEMW.
void PutTabTitles(HWND tabs, const ProgressState& st, UINT message) {
  for (int i = 0; i < 3; ++i) {
    std::wstring title = Str(st, kTabTitles[i]);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(title.c_str());
    SendMessageW(tabs, message, i, reinterpret_cast<LPARAM>(&item));
  }
}

// Texts of the current language.
void Relabel(HWND window) {
  const ProgressState* st = StateOf(window);
  if (!st) return;
  SetWindowTextW(window, Str(*st, IDS_PROGRESS_TITLE).c_str());
  PutTabTitles(Child(window, IDC_PROGRESS_TABS), *st, TCM_SETITEMW);
  SetWindowTextW(Child(window, IDC_PROGRESS_CPM), Str(*st, IDS_PROGRESS_CPM).c_str());
  SetWindowTextW(Child(window, IDC_PROGRESS_WPM), Str(*st, IDS_PROGRESS_WPM).c_str());
  SetWindowTextW(Child(window, IDC_PROGRESS_DRILL), Str(*st, IDS_PROGRESS_DRILL).c_str());
  if (HWND list = Child(window, IDC_PROGRESS_MISTAKES)) SetMistakeColumnTitles(list, *st);
}

// Reads the history and the key statistics of the current language again
// when they changed since the last reading (always when forced).
void Reload(HWND window, bool force) {
  ProgressState* st = StateOf(window);
  if (!st) return;
  const int language = st->frame.trainer.AppSettings.Language;
  const FileStamp history = StampOf(kHistoryFile);
  const FileStamp keys = StampOf(Progress_KeyStatsFile(language));
  if (!force && language == st->language && history == st->historyStamp && keys == st->keysStamp) return;
  if (language != st->language) {
    st->hovered = -1;
    st->selected = -1;
  }
  st->language = language;
  st->historyStamp = history;
  st->keysStamp = keys;
  st->history = HistoryTable();
  if (!Progress_ReadHistory(kHistoryFile, st->history, {language, kChartTests})) st->history = HistoryTable();
  st->keys.Clear();
  if (Progress_LoadKeyStats(Progress_KeyStatsFile(language), st->keys) != KeyStatsLoad::Loaded) st->keys.Clear();
  RebuildChart(*st);
  FillMistakes(window, *st);
  ShowSkippedRows(window, *st);
  LayOut(window, *st);
  ShowViewControls(window, *st);
  ShowKeyFigures(window, *st);
  InvalidateRect(window, nullptr, FALSE);
}

void ShowView(HWND window, int view) {
  ProgressState* st = StateOf(window);
  if (!st) return;
  st->view = view;
  st->hovered = -1;
  SendMessageW(Child(window, IDC_PROGRESS_TABS), TCM_SETCURSEL, view, 0);
  ShowViewControls(window, *st);
  ShowKeyFigures(window, *st);
  // The arrow keys choose keys; the tab strip never takes the focus.
  if (view == ViewKeys) SetFocus(window);
  InvalidateRect(window, nullptr, FALSE);
}

// ------------------------------------------------------------- painting ---

int DrawLabel(HDC dc, int x, const RECT& row, const std::wstring& text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TextOutW(dc, x, (row.top + row.bottom - size.cy) / 2, text.c_str(), static_cast<int>(text.size()));
  return x + size.cx;
}

// The colours of the Keys view: the error rate scale, untyped keys, hands.
void DrawKeysLegend(HDC dc, const ProgressState& st) {
  const RECT& row = st.legendArea;
  const int fh = st.fontHeight;
  const int middle = (row.top + row.bottom) / 2;
  SetTextColor(dc, RGB(0x30, 0x30, 0x30));
  int x = DrawLabel(dc, row.left, row, Str(st, IDS_PROGRESS_ERROR_SCALE)) + fh / 2;
  x = DrawLabel(dc, x, row, L"0%") + fh / 3;
  const int barWidth = fh * 5;
  for (int i = 0; i < barWidth; ++i) {
    const RECT slice = {x + i, middle - fh / 2, x + i + 1, middle + fh / 2};
    App_FillRectWith(dc, slice, App_ErrorRateColor(kErrorScaleTop * i / (barWidth - 1)));
  }
  x += barWidth + fh / 3;
  wchar_t top[16];
  std::swprintf(top, 16, L"%d%%+", static_cast<int>(kErrorScaleTop * 100 + 0.5));
  x = DrawLabel(dc, x, row, top) + fh * 3 / 2;

  const AppSettingsRecord& settings = st.frame.trainer.AppSettings;
  const struct {
    COLORREF color;
    int text;
    bool band;
  } items[] = {{kNotTypedKeyColor, IDS_PROGRESS_NOT_TYPED, false},
               {settings.DS_LHColor, IDS_PROGRESS_LEFT_HAND, true},
               {settings.DS_RHColor, IDS_PROGRESS_RIGHT_HAND, true}};
  for (const auto& item : items) {
    RECT swatch = {x, middle - fh / 2, x + fh, middle + fh / 2};
    if (item.band) swatch.top = middle + fh / 2 - std::max(3, fh / 3);
    App_FillRectWith(dc, swatch, item.color);
    if (!item.band) App_FrameRectWith(dc, swatch, RGB(0x70, 0x70, 0x70));
    x = DrawLabel(dc, x + fh + fh / 3, row, Str(st, item.text)) + fh * 3 / 2;
  }
}

void DrawCentredSentence(HDC dc, const RECT& area, const std::wstring& sentence) {
  RECT text = {area.left + 20, area.top, area.right - 20, area.bottom};
  RECT measured = text;
  DrawTextW(dc, sentence.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  text.top = area.top + std::max<LONG>(0, (area.bottom - area.top - (measured.bottom - measured.top)) / 2);
  SetTextColor(dc, RGB(0x30, 0x30, 0x30));
  DrawTextW(dc, sentence.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

void OnPaint(HWND window) {
  ProgressState* st = StateOf(window);
  if (!st) {
    ValidateRect(window, nullptr);
    return;
  }
  BufferedPaint paint(window, st->buffer);
  HDC dc = paint.dc();
  if (!dc) return;
  FillRect(dc, &paint.client(), st->background.get());
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previous = SelectObject(dc, st->font.get());
  switch (st->view) {
    case ViewSpeed: {
      SpeedChartTexts texts;
      texts.speed = Str(*st, st->wpm ? IDS_PROGRESS_WPM : IDS_PROGRESS_CPM);
      texts.accuracy = Str(*st, IDS_PROGRESS_ACCURACY);
      texts.average = WithNumber(*st, IDS_PROGRESS_AVERAGE, static_cast<long long>(kChartAverageOf));
      texts.shown =
          WithNumber(*st, IDS_PROGRESS_TESTS_SHOWN, static_cast<long long>(st->chart.tests.size()));
      texts.empty = Str(*st, IDS_PROGRESS_EMPTY);
      texts.locale = MAKELCID(App_LanguageInfo(st->language).resourceLanguage, SORT_DEFAULT);
      st->plotted = App_DrawSpeedChart(dc, st->chartArea, st->chart, texts, st->fontHeight);
      break;
    }
    case ViewKeys:
      App_DrawKeyboard(dc, st->placed, st->keys, st->hovered, st->selected,
                       {st->frame.trainer.AppSettings.DS_LHColor,
                        st->frame.trainer.AppSettings.DS_RHColor});
      DrawKeysLegend(dc, *st);
      break;
    case ViewMistakes:
      if (st->mistakes.empty()) {
        App_FillRectWith(dc, st->viewArea, RGB(0xFF, 0xFF, 0xFF));
        DrawCentredSentence(dc, st->viewArea, Str(*st, IDS_PROGRESS_NO_MISTAKES));
      }
      break;
  }
  SelectObject(dc, previous);
}

// ---------------------------------------------------------------- input ---

void SetHovered(HWND window, ProgressState& st, int index) {
  if (index == st.hovered) return;
  st.hovered = index;
  ShowKeyFigures(window, st);
  InvalidateRect(window, &st.keyboardArea, FALSE);
}

void OnMouseMove(HWND window, LPARAM lParam) {
  ProgressState* st = StateOf(window);
  if (!st || st->view != ViewKeys) return;
  if (!st->trackingMouse) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
    st->trackingMouse = TrackMouseEvent(&track) != FALSE;
  }
  const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  SetHovered(window, *st, App_KeyAtPoint(st->placed, at));
}

void Select(HWND window, ProgressState& st, int index) {
  if (index < 0 || st.placed[index].cap->unshifted == 0) return;
  st.selected = index;
  st.hovered = -1;
  ShowKeyFigures(window, st);
  InvalidateRect(window, &st.keyboardArea, FALSE);
}

void OnKeyDown(HWND window, WPARAM key) {
  ProgressState* st = StateOf(window);
  if (key == VK_ESCAPE) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return;
  }
  if (!st) return;
  // Ctrl+Tab and Ctrl+Shift+Tab go round the views, as in tabbed dialogs.
  if (key == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000)) {
    ShowView(window, (st->view + ((GetKeyState(VK_SHIFT) & 0x8000) ? 2 : 1)) % 3);
    return;
  }
  if (st->view != ViewKeys) return;
  switch (key) {
    case VK_LEFT: Select(window, *st, App_KeyBeside(st->placed, st->selected, -1, 0)); break;
    case VK_RIGHT: Select(window, *st, App_KeyBeside(st->placed, st->selected, 1, 0)); break;
    case VK_UP: Select(window, *st, App_KeyBeside(st->placed, st->selected, 0, -1)); break;
    case VK_DOWN: Select(window, *st, App_KeyBeside(st->placed, st->selected, 0, 1)); break;
    default: break;
  }
}

int Ask(HWND window, const ProgressState& st, int text, UINT type) {
  return App_MessageBox(window, Str(st, text).c_str(), Str(st, IDS_TITLE).c_str(), type);
}

// Five weakest keys, words of the shipped lists that hold them, written as
// the custom list (after asking, when it has words), then mode 3 on it the
// way the Custom command opens it. The window closes: the learner goes to
// type.
void OnDrillWeakKeys(HWND window) {
  ProgressState* st = StateOf(window);
  if (!st) return;
  Reload(window, false);
  MainFrame& frame = st->frame;
  DrillSession& drill = frame.trainer.AppDrill;
  const int language = st->language;
  const std::vector<WeakKey> weak = Progress_WeakKeys(st->keys, language);
  if (weak.empty()) {
    Ask(window, *st, IDS_PROGRESS_NO_WEAK_KEYS, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const std::vector<std::u16string> words =
      Progress_WordsForKeys(weak, Progress_ShippedDrillWords(language, drill.FallbackRoot));
  if (words.empty()) {
    Ask(window, *st, IDS_PROGRESS_NO_WORDS, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Progress_CustomListHasWords(language) &&
      Ask(window, *st, IDS_PROGRESS_REPLACE, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!Mode3_WriteCustomList(words, language, &frame.Commands)) {
    Ask(window, *st, IDS_PROGRESS_WRITE_FAILED, MB_OK | MB_ICONWARNING);
    return;
  }
  DestroyWindow(window);
  drill.JudgeState.previousKey = kNoKey;
  SendMessageW(frame.MainWindow, WM_COMMAND, IDM_CUSTOM, 0);
}

LRESULT OnNotify(HWND window, NMHDR* header) {
  if (!header) return 0;
  if (header->idFrom == IDC_PROGRESS_TABS && header->code == TCN_SELCHANGE) {
    ShowView(window, static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
    return 0;
  }
  if (header->idFrom == IDC_PROGRESS_MISTAKES && header->code == LVN_GETDISPINFOW) {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    const ProgressState* st = StateOf(window);
    if (st && (item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0) {
      const std::wstring text = MistakeCell(*st, static_cast<size_t>(item.iItem), item.iSubItem);
      lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    }
    return 0;
  }
  if (header->idFrom == IDC_PROGRESS_MISTAKES && header->code == NM_CUSTOMDRAW) {
    // Every other row interlaced, as in the trainer's other lists.
    NMLVCUSTOMDRAW& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    const ProgressState* st = StateOf(window);
    if (st && draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw.nmcd.dwItemSpec & 1))
      draw.clrTextBk = st->frame.trainer.AppSettings.DS_InterlacedColor;
    return CDRF_DODEFAULT;
  }
  return 0;
}

// -------------------------------------------------------------- creation ---

void OnCreate(HWND window, MainFrame& frame) {
  ProgressState* st = new ProgressState(frame);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(st));
  st->background.Reset(CreateSolidBrush(frame.trainer.AppSettings.DS_BackgroundColor));
  st->wpm = false;

  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
  App_InitCommonControlsEx(&classes);
  // Every control is made with the texts of the language (Relabel is for a
  // language switch), the Speed view's tab chosen.
  HWND tabs = MakeChild(window, *st, WC_TABCONTROLW, WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER,
                        IDC_PROGRESS_TABS);
  PutTabTitles(tabs, *st, TCM_INSERTITEMW);
  SendMessageW(tabs, TCM_SETCURSEL, ViewSpeed, 0);
  MakeChild(window, *st, L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, IDC_PROGRESS_CPM,
            Str(*st, IDS_PROGRESS_CPM).c_str());
  MakeChild(window, *st, L"BUTTON", BS_AUTORADIOBUTTON, IDC_PROGRESS_WPM,
            Str(*st, IDS_PROGRESS_WPM).c_str());
  SendMessageW(Child(window, IDC_PROGRESS_CPM), BM_SETCHECK, BST_CHECKED, 0);
  MakeChild(window, *st, L"BUTTON", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, IDC_PROGRESS_DRILL,
            Str(*st, IDS_PROGRESS_DRILL).c_str());
  MakeChild(window, *st, L"STATIC", SS_LEFT | SS_NOPREFIX, IDC_PROGRESS_FIGURES);
  MakeChild(window, *st, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, IDC_PROGRESS_SKIPPED);
  st->view = ViewSpeed;
  Reload(window, true);
}

void OnNcDestroy(HWND window) {
  ProgressState* st = StateOf(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (!st) return;
  if (st->frame.ProgressWindow == window) st->frame.ProgressWindow = nullptr;
  delete st;
}

void RegisterProgressClass(const MainFrame& frame) {
  WNDCLASSW wc = {};
  if (GetClassInfoW(frame.AppInstance, kProgressClass, &wc)) return;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Progress_WndProc;
  wc.hInstance = frame.AppInstance;
  wc.hIcon = nullptr;  // a tool window shows none, so none is loaded
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;  // painted whole in WM_PAINT
  wc.lpszClassName = kProgressClass;
  RegisterClassW(&wc);
}

}  // namespace

void OnMenuProgress(MainFrame& frame) {
  if (frame.ProgressWindow) {
    Reload(frame.ProgressWindow, false);
    ShowWindow(frame.ProgressWindow, SW_SHOWNORMAL);
    SetActiveWindow(frame.ProgressWindow);
    return;
  }
  RegisterProgressClass(frame);
  // Not larger than most of the screen, so that it fits whole.
  const int width = std::min<int>(kProgressWidth, GetSystemMetrics(SM_CXSCREEN) * 9 / 10);
  const int height = std::min<int>(kProgressHeight, GetSystemMetrics(SM_CYSCREEN) * 9 / 10);
  const POINT at = App_CenteredOn(frame.MainWindow, width, height, 0);
  frame.ProgressWindow = CreateWindowExW(
      WS_EX_TOOLWINDOW, kProgressClass,
      App_LoadString(IDS_PROGRESS_TITLE, frame.trainer.AppSettings.Language).c_str(),
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, at.x, at.y, width,
      height, frame.MainWindow, nullptr, frame.AppInstance, &frame);
  if (!frame.ProgressWindow) return;
  ShowWindow(frame.ProgressWindow, SW_SHOW);
  UpdateWindow(frame.ProgressWindow);
}

void Progress_OnLanguageChanged(MainFrame& frame) {
  if (!frame.ProgressWindow) return;
  Relabel(frame.ProgressWindow);
  Reload(frame.ProgressWindow, true);
}

// Posted, not sent: the stop finishes its own work (the result panel, a
// message) before the window reads the files again.
void ProgressOutlet::Recorded() {
  if (frame_.ProgressWindow) PostMessageW(frame_.ProgressWindow, KWM_PROGRESS_RECORDED, 0, 0);
}

void ProgressOutlet::SaveFailed(const ProgressSave&) {
  // Once a run: every later test would fail the same way.
  if (saveFailureShown_) return;
  saveFailureShown_ = true;
  const int language = frame_.trainer.AppSettings.Language;
  App_MessageBox(frame_.MainWindow, App_LoadString(IDS_PROGRESS_READ_ONLY, language).c_str(),
                 App_LoadString(IDS_TITLE, language).c_str(), MB_OK | MB_ICONWARNING);
}

LRESULT CALLBACK Progress_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window, *static_cast<MainFrame*>(
                           reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_SIZE:
      if (ProgressState* st = StateOf(window)) {
        LayOut(window, *st);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {kProgressMinWidth, kProgressMinHeight};
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) Reload(window, false);
      break;
    case KWM_PROGRESS_RECORDED:
      // Read whatever the stamps say: a rewrite within the file system's
      // time resolution can leave the size and time as they were.
      Reload(window, true);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(window, lParam);
      return 0;
    case WM_MOUSELEAVE:
      if (ProgressState* st = StateOf(window)) {
        st->trackingMouse = false;
        SetHovered(window, *st, -1);
      }
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      if (ProgressState* st = StateOf(window); st && st->view == ViewKeys) {
        const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        Select(window, *st, App_KeyAtPoint(st->placed, at));
      }
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(window, wParam);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PROGRESS_CPM:
        case IDC_PROGRESS_WPM:
          if (ProgressState* st = StateOf(window)) {
            st->wpm = LOWORD(wParam) == IDC_PROGRESS_WPM;
            RebuildChart(*st);
            InvalidateRect(window, nullptr, FALSE);
          }
          return 0;
        case IDC_PROGRESS_DRILL:
          OnDrillWeakKeys(window);
          return 0;
        default:
          break;
      }
      break;
    case WM_NOTIFY:
      return OnNotify(window, reinterpret_cast<NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The switch, the figures and the note stand on the window's colour.
      if (ProgressState* st = StateOf(window)) {
        SetBkColor(reinterpret_cast<HDC>(wParam), st->frame.trainer.AppSettings.DS_BackgroundColor);
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0x20, 0x20, 0x20));
        return reinterpret_cast<LRESULT>(st->background.get());
      }
      break;
    case KWM_PROGRESS_PLOTTED:
      if (ProgressState* st = StateOf(window)) return st->plotted;
      return 0;
    case KWM_PROGRESS_SKIPPED:
      if (ProgressState* st = StateOf(window)) return static_cast<LRESULT>(st->history.badLines);
      return 0;
    case KWM_PROGRESS_KEY_RECT:
      if (ProgressState* st = StateOf(window)) {
        const int index = App_KeyOfChar(st->placed, static_cast<char16_t>(wParam));
        if (index < 0 || !lParam) return FALSE;
        *reinterpret_cast<RECT*>(lParam) = st->placed[index].rect;
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_NCDESTROY:
      OnNcDestroy(window);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
