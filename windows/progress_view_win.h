// The views of the Progress window (Speed, Keys, Mistakes) behind one
// interface. The window reads the files and owns the tabs, the drill button
// and the font; each view makes its own controls, lays them out in the area
// below the tabs, paints that area and takes the input meant for it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/geometry.h"
#include "progress/history.h"
#include "progress/key_stats.h"
#include "win32/scaled_box_win.h"

class MainFrame;

// The views, in the order of their tabs.
enum ProgressTab { ViewSpeed = 0, ViewKeys = 1, ViewMistakes = 2 };

// What the window read and what the views share.
struct ProgressData {
  explicit ProgressData(MainFrame& f) : frame(f) {}
  MainFrame& frame;
  int language = 0;  // of the figures read
  HistoryTable history;  // the tests the Speed view plots, and the count of bad lines
  KeyStats keys;
  int dpi = kBaseDpi;
  HFONT font = nullptr;  // the window's text font, fontHeight pixels high
  int fontHeight = 0;
};

// A text of the settings' language.
std::wstring Progress_Text(const ProgressData& data, int id);
// A string of the table with its "%d" replaced by value.
std::wstring Progress_TextWithNumber(const ProgressData& data, int id, long long value);
// A child of the Progress window, closing it on Escape.
HWND Progress_MakeChild(HWND window, const ProgressData& data, const wchar_t* className, DWORD style, int id,
                        const wchar_t* text = L"");
void Progress_SetTextIfChanged(HWND control, const std::wstring& text);
// A measured extent in pixels at dpi, back at 96 DPI: rounded up, so that
// the box scaled again holds it.
int Progress_Up96(int pixels, int dpi);
// The width of text in the data's font, at 96 DPI (Progress_Up96).
int Progress_TextWidth96(HWND window, const ProgressData& data, const std::wstring& text);

// Where a view lies: its area below the tabs and the text height, at 96 DPI.
struct ProgressViewBox {
  Rect area;
  int fontHeight = 0;
};

class ProgressView {
 public:
  ProgressView(HWND window, ProgressData& data) : window_(window), data_(data) {}
  virtual ~ProgressView() = default;
  ProgressView(const ProgressView&) = delete;
  ProgressView& operator=(const ProgressView&) = delete;

  // Makes the controls made with the window.
  virtual void Create() {}
  // The texts of the settings' language.
  virtual void Relabel() {}
  // The window's font changed.
  virtual void SetFont() {}
  // After the figures were read again (a change of language among them).
  virtual void Reloaded(bool languageChanged) {}
  // Places the controls and the drawing areas.
  virtual void LayOut(const ProgressViewBox& box) = 0;
  // The view became the shown one (shown) or another did.
  virtual void Show(bool shown) = 0;
  virtual void Paint(HDC dc) = 0;

  // Input while the view is shown.
  virtual bool OnCommand(int id) { return false; }
  virtual bool OnNotify(NMHDR* header, LRESULT& result) { return false; }
  virtual void OnMouseMove(POINT at) {}
  virtual void OnMouseLeave() {}
  virtual void OnClick(POINT at) {}
  virtual void OnKeyDown(WPARAM key) {}

 protected:
  HWND Child(int id) const { return GetDlgItem(window_, id); }
  std::wstring Text(int id) const { return Progress_Text(data_, id); }
  // A 96-DPI box in the window's pixels.
  RECT Pixels(const Rect& box) const;

  HWND window_;
  ProgressData& data_;
};
