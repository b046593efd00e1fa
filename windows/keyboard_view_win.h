// The Keys view's keyboard in pixels: where each key of a layout lies in an
// area, which key a point or an arrow key leads to, and the drawing, each
// key coloured by its error rate and marked with the colour of its hand.
// Used by the progress window.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "progress/keyboard.h"
#include "progress/key_stats.h"

struct PlacedKey {
  const KeyCap* cap;
  RECT rect;
  int row;
};

// The layout scaled to fit area, keys square, centred.
std::vector<PlacedKey> PlaceKeys(const KeyboardLayout& layout, const RECT& area);

// The index of the key under point, or -1.
int KeyAtPoint(const std::vector<PlacedKey>& keys, POINT point);
// The key that types ch, or -1.
int KeyOfChar(const std::vector<PlacedKey>& keys, char16_t ch);
// The character key an arrow key leads to from key from (dx -1/+1 along the
// row, dy -1/+1 to the nearest key above or below); from itself at an edge.
// From -1: the first home-row key.
int KeyBeside(const std::vector<PlacedKey>& keys, int from, int dx, int dy);

// From green (no errors) through yellow (5%) to orange-red (15% and more).
COLORREF ErrorRateColor(double rate);
constexpr double kErrorScaleMiddle = 0.05;
constexpr double kErrorScaleTop = 0.15;
// A key's fill: light grey while it has no presses, else its error rate's.
COLORREF KeyColor(const KeyFigures& figures);
extern const COLORREF kNotTypedKeyColor;

struct KeyboardColors {
  COLORREF leftHand, rightHand;
};
// Draws the keys; hovered and selected are indices or -1.
void DrawKeyboard(HDC dc, const std::vector<PlacedKey>& keys, const KeyStats& stats, int hovered,
                      int selected, const KeyboardColors& colors);

// The same drawing with each key's fill given by fillOf (the lessons colour
// the keys by finger); no outline. A key's AltGr characters are on its
// right, a dead key's marks in their own colour.
void DrawKeys(HDC dc, const std::vector<PlacedKey>& keys,
                  const std::function<COLORREF(const PlacedKey&)>& fillOf, const KeyboardColors& colors);
// A key's outline of the given colour and pen width.
void OutlineKey(HDC dc, const PlacedKey& key, COLORREF color, int width);
// The fill of the keys that type no character.
COLORREF FunctionKeyColor();

// The text a key shows: its upper-case letter, its character, or its caption.
std::wstring App_KeyName(const KeyCap& cap);
