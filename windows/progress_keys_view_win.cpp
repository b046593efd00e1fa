/*
 * Draws the Keys view of the progress window. LayOut places the lesson keyboard's keys in the top
 * of the view, then puts the figures box and the legend strip beneath them, both as wide as the
 * keys. Mouse moves set the hovered key, while clicks and arrow keys set the selected one. Each
 * change rewrites the figures text and repaints only the keyboard area. Paint draws the keyboard
 * coloured from the key statistics and the settings' hand colours, followed by the legend.
 * hovered_ and selected_ are indexes into placed_, where -1 means no key.
 */
#include "windows/progress_keys_view_win.h"

#include <algorithm>
#include <cstdio>

#include "resources/resource.h"
#include "win32/gdi_object_win.h"
#include "windows/lessons_screen_win.h"
#include "trainer/trainer.h"
#include "windows/main_frame_win.h"

void ProgressKeysView::Create() {
  Progress_MakeChild(window_, data_, L"STATIC", SS_LEFT | SS_NOPREFIX, IDC_PROGRESS_FIGURES);
}

void ProgressKeysView::SetFont() {
  SendMessageW(Child(IDC_PROGRESS_FIGURES), WM_SETFONT, reinterpret_cast<WPARAM>(data_.font), TRUE);
}

void ProgressKeysView::Reloaded(bool languageChanged) {
  // Only a language change resets the choices, because the next layout places a different keyboard
  // and the old indexes could then name other keys.
  if (!languageChanged) return;
  hovered_ = -1;
  selected_ = -1;
}

// The keyboard, the figures of a key under it, the legend at the bottom, all
// as wide as the keyboard.
void ProgressKeysView::LayOut(const ProgressViewBox& box) {
  const Rect& v = box.area;
  const int fh = box.fontHeight;
  const int figuresHeight = fh * 3;
  const int legendHeight = fh * 2;
  // The keyboard gets what is left after three rows of figures, two of legend and a half-row gap.
  // For example, with a view from 0 to 400 and fh 16, the keyboard ends at 400-48-32-8 = 312. The
  // max stops the bottom from rising above the top when the view is short.
  keyboardArea_ = Pixels({v.left, v.top, v.right, std::max(v.top, v.bottom - figuresHeight - legendHeight - fh / 2)});
  placed_ = PlaceKeys(LessonsKeyboard(data_.language, ownKeyboard_), keyboardArea_);
  const RECT all = Pixels(v);
  LONG left = all.left, right = all.right;
  // The span starts from the first key rather than the view, so the boxes line up with the keys;
  // without keys the whole view width is used.
  if (!placed_.empty()) {
    left = placed_.front().rect.left;
    right = placed_.front().rect.right;
    for (const PlacedKey& key : placed_) {
      left = std::min(left, key.rect.left);
      right = std::max(right, key.rect.right);
    }
  }
  // The lowest key bottom, or the area's top when there are no keys, sets where the figures begin.
  LONG keyboardBottom = keyboardArea_.top;
  for (const PlacedKey& key : placed_) keyboardBottom = std::max(keyboardBottom, key.rect.bottom);
  // The keys are placed in pixels; the boxes under them go back to 96 DPI.
  const int left96 = ScaleFromDpi(left, data_.dpi);
  const int right96 = ScaleFromDpi(right, data_.dpi);
  const int figuresTop = ScaleFromDpi(keyboardBottom, data_.dpi) + fh / 2;
  MoveToBox(Child(IDC_PROGRESS_FIGURES), {left96, figuresTop, right96, figuresTop + figuresHeight}, data_.dpi,
                true);
  legendArea_ = Pixels({left96, figuresTop + figuresHeight, right96, figuresTop + figuresHeight + legendHeight});
}

void ProgressKeysView::Show(bool shown) {
  ShowWindow(Child(IDC_PROGRESS_FIGURES), shown ? SW_SHOWNA : SW_HIDE);
  ShowFigures();
}

// The figures of the key pointed at, else of the selected one, else how to
// choose one.
void ProgressKeysView::ShowFigures() {
  // A hovered key wins over the selected one.
  const int index = hovered_ >= 0 ? hovered_ : selected_;
  std::wstring text;
  // The hint is shown for no key, a stale index, or a key that types no character.
  if (index < 0 || index >= static_cast<int>(placed_.size()) || placed_[index].cap->unshifted == 0) {
    text = Text(IDS_PROGRESS_KEY_HINT);
  } else {
    const KeyCap& cap = *placed_[index].cap;
    text = App_KeyName(cap);
    if (cap.hand != KeyHand::None)
      text += L"  \x2014  " + Text(cap.hand == KeyHand::Left ? IDS_PROGRESS_LEFT_HAND : IDS_PROGRESS_RIGHT_HAND);
    text += L"\r\n";
    const KeyFigures f = Progress_KeyFigures(data_.keys, cap);
    // A key never pressed shows a sentence instead of a rate and mean.
    if (f.presses == 0) {
      text += Text(IDS_PROGRESS_NOT_TYPED);
    } else {
      wchar_t rate[32];
      // One decimal place, so an ErrorRate of 0.125 reads "12.5%".
      std::swprintf(rate, 32, L"%.1f%%", 100.0 * f.ErrorRate());
      const std::wstring gap = L"      ";
      // The mean time is rounded to whole milliseconds (+0.5); a dash stands in when no press was
      // timed.
      text += Text(IDS_PROGRESS_PRESSES) + L": " + std::to_wstring(f.presses) + gap + Text(IDS_PROGRESS_ERRORS) +
              L": " + std::to_wstring(f.errors) + gap + Text(IDS_PROGRESS_RATE) + L": " + rate + gap +
              Text(IDS_PROGRESS_MEAN_TIME) + L": " +
              (f.timedPresses ? std::to_wstring(static_cast<long long>(f.MeanMs() + 0.5)) + L" ms" : L"\x2014");
    }
  }
  Progress_SetTextIfChanged(Child(IDC_PROGRESS_FIGURES), text);
}

namespace {

// Centres the text vertically in the row and returns the x just past it, so labels can be chained
// left to right.
int DrawLabel(HDC dc, int x, const RECT& row, const std::wstring& text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TextOutW(dc, x, (row.top + row.bottom - size.cy) / 2, text.c_str(), static_cast<int>(text.size()));
  return x + size.cx;
}

}  // namespace

// The colours: the error rate scale, untyped keys, hands.
void ProgressKeysView::DrawLegend(HDC dc) const {
  const RECT& row = legendArea_;
  const int fh = data_.fontHeight;
  const int middle = (row.top + row.bottom) / 2;
  SetTextColor(dc, RGB(0x30, 0x30, 0x30));
  int x = DrawLabel(dc, row.left, row, Text(IDS_PROGRESS_ERROR_SCALE)) + fh / 2;
  x = DrawLabel(dc, x, row, L"0%") + fh / 3;
  const int barWidth = fh * 5;
  // A gradient with one pixel column per step. Dividing by barWidth-1 makes the last column reach
  // kErrorScaleTop; with fh 16, column 79 of 80 gets kErrorScaleTop*79/79.
  for (int i = 0; i < barWidth; ++i) {
    const RECT slice = {x + i, middle - fh / 2, x + i + 1, middle + fh / 2};
    FillRectWith(dc, slice, ErrorRateColor(kErrorScaleTop * i / (barWidth - 1)));
  }
  x += barWidth + fh / 3;
  wchar_t top[16];
  // The scale's top as a rounded percent, so a top of 0.25 would read "25%+".
  std::swprintf(top, 16, L"%d%%+", static_cast<int>(kErrorScaleTop * 100 + 0.5));
  x = DrawLabel(dc, x, row, top) + fh * 3 / 2;

  const AppSettingsRecord& settings = data_.frame.trainer.AppSettings;
  const struct {
    COLORREF color;
    int text;
    bool band;
  } items[] = {{kNotTypedKeyColor, IDS_PROGRESS_NOT_TYPED, false},
               {settings.DS_LHColor, IDS_PROGRESS_LEFT_HAND, true},
               {settings.DS_RHColor, IDS_PROGRESS_RIGHT_HAND, true}};
  for (const auto& item : items) {
    RECT swatch = {x, middle - fh / 2, x + fh, middle + fh / 2};
    // Hand colours are drawn as a low band of at least 3 pixels, while the untyped colour fills a
    // framed square.
    if (item.band) swatch.top = middle + fh / 2 - std::max(3, fh / 3);
    FillRectWith(dc, swatch, item.color);
    if (!item.band) FrameRectWith(dc, swatch, RGB(0x70, 0x70, 0x70));
    x = DrawLabel(dc, x + fh + fh / 3, row, Text(item.text)) + fh * 3 / 2;
  }
}

void ProgressKeysView::Paint(HDC dc) {
  const AppSettingsRecord& settings = data_.frame.trainer.AppSettings;
  DrawKeyboard(dc, placed_, data_.keys, hovered_, selected_, {settings.DS_LHColor, settings.DS_RHColor});
  DrawLegend(dc);
}

void ProgressKeysView::SetHovered(int index) {
  // Returns early when the key is unchanged, so moves within one key neither rewrite the text nor
  // repaint.
  if (index == hovered_) return;
  hovered_ = index;
  ShowFigures();
  InvalidateRect(window_, &keyboardArea_, FALSE);
}

void ProgressKeysView::Select(int index) {
  // Ignores clicks that hit no key and keys that type nothing, and clears the hover so the figures
  // follow the new choice.
  if (index < 0 || placed_[index].cap->unshifted == 0) return;
  selected_ = index;
  hovered_ = -1;
  ShowFigures();
  InvalidateRect(window_, &keyboardArea_, FALSE);
}

void ProgressKeysView::OnMouseMove(POINT at) {
  // Leave tracking is requested once per entry; OnMouseLeave clears the flag so the next move
  // requests it again.
  if (!trackingMouse_) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window_, 0};
    trackingMouse_ = TrackMouseEvent(&track) != FALSE;
  }
  SetHovered(KeyAtPoint(placed_, at));
}

void ProgressKeysView::OnMouseLeave() {
  trackingMouse_ = false;
  SetHovered(-1);
}

void ProgressKeysView::OnClick(POINT at) { Select(KeyAtPoint(placed_, at)); }

void ProgressKeysView::OnKeyDown(WPARAM key) {
  switch (key) {
    // Moves from the selected key in the arrow's direction; when KeyBeside gives -1, Select keeps
    // the current choice.
    case VK_LEFT: Select(KeyBeside(placed_, selected_, -1, 0)); break;
    case VK_RIGHT: Select(KeyBeside(placed_, selected_, 1, 0)); break;
    case VK_UP: Select(KeyBeside(placed_, selected_, 0, -1)); break;
    case VK_DOWN: Select(KeyBeside(placed_, selected_, 0, 1)); break;
    default: break;
  }
}

bool ProgressKeysView::KeyRect(char16_t ch, RECT& rect) const {
  const int index = KeyOfChar(placed_, ch);
  if (index < 0) return false;
  rect = placed_[index].rect;
  return true;
}
