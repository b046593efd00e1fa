/*
 * Lays out a keyboard in a rectangle and paints it. PlaceKeys scales the layout's key units to
 * pixel rectangles. KeyAtPoint, KeyOfChar and KeyBeside turn a mouse point, a character or an
 * arrow step into an index into that vector. DrawKeyboard fills typeable keys by error rate and
 * the others grey, then outlines the hovered and selected keys. Each PlacedKey points into the
 * layout's key caps, so the layout must outlive the vector, and drawing sizes derive from the
 * first key's height.
 */
#include "windows/keyboard_view_win.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "win32/gdi_object_win.h"

const COLORREF kNotTypedKeyColor = RGB(0xF2, 0xF2, 0xF2);

namespace {

constexpr COLORREF kFunctionKey = RGB(0xDC, 0xDC, 0xDC);
constexpr COLORREF kKeyEdge = RGB(0x70, 0x70, 0x70);
constexpr COLORREF kKeyText = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kCaptionText = RGB(0x60, 0x60, 0x60);
// The AltGr characters in blue and the dead keys' marks in red, as keycaps
// print them.
constexpr COLORREF kAltgrText = RGB(0x1E, 0x4B, 0xA0);
constexpr COLORREF kDeadText = RGB(0xB0, 0x3A, 0x2E);
constexpr COLORREF kSelected = RGB(0x1A, 0x23, 0x7E);
constexpr COLORREF kHovered = RGB(0x40, 0x40, 0x40);

constexpr COLORREF kNoErrors = RGB(0xC6, 0xEF, 0xCE);
constexpr COLORREF kSomeErrors = RGB(0xFF, 0xE8, 0x8C);
constexpr COLORREF kManyErrors = RGB(0xF0, 0x78, 0x50);

// Keys with no unshifted character count as function keys: navigation skips them and they are
// filled grey.
bool Typeable(const PlacedKey& key) { return key.cap->unshifted != 0; }

int CentreX(const RECT& r) { return (r.left + r.right) / 2; }

// Mixes each channel linearly after clamping t to 0..1; for example, red from 0xC6 to 0xFF at t
// 0.5 gives 198 + 28.5, rounded to 227.
COLORREF Blend(COLORREF from, COLORREF to, double t) {
  t = std::max(0.0, std::min(1.0, t));
  const auto mix = [t](int a, int b) { return static_cast<BYTE>(std::lround(a + (b - a) * t)); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}

wchar_t Upper(wchar_t c) {
  wchar_t text[2] = {c, 0};
  CharUpperW(text);
  return text[0];
}

// A letter key shows its capital alone, as keycaps do.
bool IsLetterKey(const KeyCap& cap) {
  const wchar_t c = static_cast<wchar_t>(cap.unshifted);
  // True for a key such as a with A on Shift; a digit fails the alpha test, and a letter without a
  // distinct capital fails the last test.
  return IsCharAlphaW(c) && cap.shifted == Upper(c) && Upper(c) != c;
}

OwnedFont MakeFont(int height, int weight) {
  // A negative height asks for that character height in pixels; heights below 6 are raised to 6 so
  // that tiny keys keep readable text.
  return OwnedFont(CreateFontW(-std::max(height, 6), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial"));
}

void TextIn(HDC dc, const std::wstring& text, RECT r, UINT format, const OwnedFont& font,
            COLORREF color) {
  SelectedObject selected(dc, font.get());
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX | DT_SINGLELINE);
}

void Outline(HDC dc, const RECT& r, int corner, COLORREF color, int width) {
  // An inside-frame pen keeps a wide outline within the key's rectangle, and the hollow brush
  // leaves the fill untouched.
  OwnedPen pen(CreatePen(PS_INSIDEFRAME, width, color));
  SelectedObject withPen(dc, pen.get());
  SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
}

}  // namespace

// The unit is the smaller of the width per layout unit and the height per row, so the keyboard
// fits both ways and is centred in the spare room. For example, a 750 by 200 area with a layout 15
// units wide and 5 rows gives unit 40, a 75-pixel left margin, gap 2, and a one-unit key 38 pixels
// wide.
std::vector<PlacedKey> PlaceKeys(const KeyboardLayout& layout, const RECT& area) {
  std::vector<PlacedKey> keys;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (layout.rowCount == 0 || layout.width <= 0 || width <= 0 || height <= 0) return keys;
  const double unit = std::min<double>(width / layout.width, static_cast<double>(height) / layout.rowCount);
  const int gap = std::max(2, static_cast<int>(unit / 14));
  const double left = area.left + (width - unit * layout.width) / 2;
  const double top = area.top + (height - unit * layout.rowCount) / 2;
  for (size_t r = 0; r < layout.rowCount; ++r) {
    for (size_t k = 0; k < layout.rows[r].count; ++k) {
      const KeyCap& cap = layout.rows[r].keys[k];
      PlacedKey key;
      key.cap = &cap;
      key.row = static_cast<int>(r);
      key.rect.left = static_cast<LONG>(std::lround(left + cap.x * unit)) + gap / 2;
      // Splitting the gap puts any odd pixel on the right and bottom side, so adjacent keys end up
      // exactly gap pixels apart.
      key.rect.right = static_cast<LONG>(std::lround(left + (cap.x + cap.width) * unit)) - (gap + 1) / 2;
      key.rect.top = static_cast<LONG>(std::lround(top + r * unit)) + gap / 2;
      key.rect.bottom = static_cast<LONG>(std::lround(top + (r + 1) * unit)) - (gap + 1) / 2;
      keys.push_back(key);
    }
  }
  return keys;
}

// Returns the first key containing the point; PtInRect excludes the right and bottom edges, so
// points in the gaps give -1.
int KeyAtPoint(const std::vector<PlacedKey>& keys, POINT point) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (PtInRect(&keys[i].rect, point)) return static_cast<int>(i);
  return -1;
}

int KeyOfChar(const std::vector<PlacedKey>& keys, char16_t ch) {
  // Zero is refused because function keys have no character; a character on either level matches,
  // and the first key in row order wins.
  if (ch == 0) return -1;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].cap->unshifted == ch || keys[i].cap->shifted == ch) return static_cast<int>(i);
  return -1;
}

// An out-of-range start picks the first typeable home key, else the first typeable key, else -1. A
// horizontal step walks the same row past untypeable keys and stays put at its end. A vertical
// step takes the typeable key in the row dy away whose centre is nearest in x, the leftmost on a
// tie, and stays put when that row has none.
int KeyBeside(const std::vector<PlacedKey>& keys, int from, int dx, int dy) {
  const int count = static_cast<int>(keys.size());
  if (from < 0 || from >= count) {
    for (int i = 0; i < count; ++i)
      if (keys[i].cap->home && Typeable(keys[i])) return i;
    for (int i = 0; i < count; ++i)
      if (Typeable(keys[i])) return i;
    return -1;
  }
  const PlacedKey& at = keys[from];
  if (dx != 0) {
    // Keys are stored row by row, left to right.
    for (int i = from + dx; i >= 0 && i < count && keys[i].row == at.row; i += dx)
      if (Typeable(keys[i])) return i;
    return from;
  }
  if (dy == 0) return from;
  int best = from;
  int bestDistance = 0;
  for (int i = 0; i < count; ++i) {
    if (keys[i].row != at.row + dy || !Typeable(keys[i])) continue;
    const int distance = std::abs(CentreX(keys[i].rect) - CentreX(at.rect));
    // best still equal to from marks that no candidate has been taken yet, since from lies in
    // another row.
    if (best == from || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

COLORREF KeyColor(const KeyFigures& figures) {
  // Untyped keys get the neutral colour whatever their error figures.
  return figures.presses == 0 ? kNotTypedKeyColor : ErrorRateColor(figures.ErrorRate());
}

COLORREF ErrorRateColor(double rate) {
  // Two blends meet at kSomeErrors at the middle of the scale; Blend clamps rates above the top to
  // kManyErrors and negative ones to kNoErrors.
  if (rate <= kErrorScaleMiddle) return Blend(kNoErrors, kSomeErrors, rate / kErrorScaleMiddle);
  return Blend(kSomeErrors, kManyErrors, (rate - kErrorScaleMiddle) / (kErrorScaleTop - kErrorScaleMiddle));
}

std::wstring App_KeyName(const KeyCap& cap) {
  // A label wins over the characters; it is read as wide text, which matches the 16-bit characters
  // of the caps on this platform.
  if (cap.label && cap.label[0]) return reinterpret_cast<const wchar_t*>(cap.label);
  if (IsLetterKey(cap)) return std::wstring(1, Upper(static_cast<wchar_t>(cap.unshifted)));
  return std::wstring(1, static_cast<wchar_t>(cap.unshifted));
}

COLORREF FunctionKeyColor() { return kFunctionKey; }

void DrawKeyboard(HDC dc, const std::vector<PlacedKey>& keys, const KeyStats& stats, int hovered,
                      int selected, const KeyboardColors& colors) {
  if (keys.empty()) return;
  DrawKeys(dc, keys, [&](const PlacedKey& key) {
    return Typeable(key) ? KeyColor(Progress_KeyFigures(stats, *key.cap)) : kFunctionKey;
  }, colors);
  const int unit = keys.front().rect.bottom - keys.front().rect.top;
  // The hover outline is skipped on the selected key, which gets only the selection outline, at
  // least 3 pixels wide and thicker on large keys.
  if (hovered >= 0 && hovered < static_cast<int>(keys.size()) && hovered != selected)
    OutlineKey(dc, keys[hovered], kHovered, 2);
  if (selected >= 0 && selected < static_cast<int>(keys.size()))
    OutlineKey(dc, keys[selected], kSelected, std::max(3, unit / 16));
}

void OutlineKey(HDC dc, const PlacedKey& key, COLORREF color, int width) {
  const int unit = key.rect.bottom - key.rect.top;
  Outline(dc, key.rect, std::max(4, unit / 6), color, width);
}

void DrawKeys(HDC dc, const std::vector<PlacedKey>& keys,
                  const std::function<COLORREF(const PlacedKey&)>& fillOf, const KeyboardColors& colors) {
  if (keys.empty()) return;
  const int unit = keys.front().rect.bottom - keys.front().rect.top;
  // Fonts scale with key height: for 40-pixel keys the sizes are 16, 12 and 9 pixels, the corner
  // 6, the band 4 and the inset 2.
  const OwnedFont big = MakeFont(unit * 42 / 100, FW_NORMAL);
  const OwnedFont pair = MakeFont(unit * 30 / 100, FW_NORMAL);
  const OwnedFont caption = MakeFont(unit * 24 / 100, FW_NORMAL);
  const OwnedPen edge(CreatePen(PS_SOLID, 1, kKeyEdge));
  const int corner = std::max(4, unit / 6);
  const int band = std::max(3, unit / 9);
  const int inset = std::max(2, unit / 14);
  // Transparent text keeps the fill and the hand band visible behind the characters.
  SetBkMode(dc, TRANSPARENT);

  for (size_t i = 0; i < keys.size(); ++i) {
    const PlacedKey& key = keys[i];
    const KeyCap& cap = *key.cap;
    const RECT& r = key.rect;
    // A repaint of a few keys (the next key of a lesson) draws only those.
    if (!RectVisible(dc, &r)) continue;
    // fillOf is called only for keys that will be painted.
    const COLORREF fill = fillOf(key);
    {
      const OwnedBrush brush(CreateSolidBrush(fill));
      SelectedObject withBrush(dc, brush.get());
      SelectedObject withPen(dc, edge.get());
      RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
    }

    // The hand of the letter sets: a band along the bottom; home keys get
    // a small bump above it, as the keycaps do.
    if (cap.hand != KeyHand::None) {
      // The band is band pixels tall, inset from the bottom edge; with inset 2 and band 4 it spans
      // bottom-6 to bottom-2.
      RECT strip = {r.left + inset, r.bottom - inset - band, r.right - inset, r.bottom - inset};
      FillRectWith(dc, strip, cap.hand == KeyHand::Left ? colors.leftHand : colors.rightHand);
    }
    if (cap.home) {
      const int cx = CentreX(r);
      // The bump is a quarter of the key height wide and half a band tall, just above the band;
      // with the numbers above it spans bottom-10 to bottom-8.
      RECT bump = {cx - unit / 8, r.bottom - inset - band - band, cx + unit / 8,
                   r.bottom - inset - band - band / 2};
      FillRectWith(dc, bump, kCaptionText);
    }

    // The text area stops above the band, so captions never overlap it.
    RECT text = {r.left + inset * 2, r.top + inset, r.right - inset * 2, r.bottom - inset - band};
    // A set dead bit for a level turns that level's character red.
    const auto inkOf = [&](uint8_t deadBit, COLORREF ink) { return (cap.dead & deadBit) ? kDeadText : ink; };
    if (cap.role == KeyRole::EnterBottom) {
      // The Enter's caption is on its upper part.
    } else if (cap.label && cap.label[0]) {
      TextIn(dc, App_KeyName(cap), text, DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS, caption, kCaptionText);
    } else if (IsLetterKey(cap) || cap.shifted == 0) {
      // Letters, and keys with no shifted character, show one large centred character.
      TextIn(dc, App_KeyName(cap), text, DT_CENTER | DT_VCENTER, big, inkOf(DeadUnshifted, kKeyText));
    } else {
      // Other keys show the shifted character over the unshifted one, smaller and left-aligned.
      const int middle = (text.top + text.bottom) / 2;
      RECT upper = {text.left, text.top, text.right, middle};
      RECT lower = {text.left, middle, text.right, text.bottom};
      TextIn(dc, std::wstring(1, static_cast<wchar_t>(cap.shifted)), upper, DT_LEFT | DT_VCENTER, pair,
             inkOf(DeadShifted, kKeyText));
      TextIn(dc, std::wstring(1, static_cast<wchar_t>(cap.unshifted)), lower, DT_LEFT | DT_VCENTER, pair,
             inkOf(DeadUnshifted, kKeyText));
    }
    // AltGr's characters on the right: with Shift above, without below.
    if (cap.altgr || cap.shiftAltgr) {
      // The AltGr characters use the same halves as the shifted pair, so they sit level with it,
      // right-aligned in the smaller caption font.
      const int middle = (text.top + text.bottom) / 2;
      RECT upper = {text.left, text.top, text.right, middle};
      RECT lower = {text.left, middle, text.right, text.bottom};
      if (cap.shiftAltgr)
        TextIn(dc, std::wstring(1, static_cast<wchar_t>(cap.shiftAltgr)), upper, DT_RIGHT | DT_VCENTER, caption,
               inkOf(DeadShiftAltgr, kAltgrText));
      if (cap.altgr)
        TextIn(dc, std::wstring(1, static_cast<wchar_t>(cap.altgr)), lower, DT_RIGHT | DT_VCENTER, caption,
               inkOf(DeadAltgr, kAltgrText));
    }
  }
}
