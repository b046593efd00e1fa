// The Keys view: the keyboard coloured by error rate, the figures of the key
// pointed at or chosen (with the mouse or the arrow keys), and the legend of
// the colours.
#pragma once

#include <vector>

#include "progress/layout_file.h"
#include "windows/keyboard_view_win.h"
#include "windows/progress_view_win.h"

class ProgressKeysView : public ProgressView {
 public:
  using ProgressView::ProgressView;

  void Create() override;
  void SetFont() override;
  void Reloaded(bool languageChanged) override;
  void LayOut(const ProgressViewBox& box) override;
  void Show(bool shown) override;
  void Paint(HDC dc) override;
  void OnMouseMove(POINT at) override;
  void OnMouseLeave() override;
  void OnClick(POINT at) override;
  void OnKeyDown(WPARAM key) override;

  // A tab was chosen: no key is pointed at.
  void ForgetHovered() { hovered_ = -1; }
  // The client rectangle of the key that types ch; false when none shown does.
  bool KeyRect(char16_t ch, RECT& rect) const;

 private:
  void ShowFigures();
  void SetHovered(int index);
  void Select(int index);
  void DrawLegend(HDC dc) const;

  std::vector<PlacedKey> placed_;
  // The learner's own keyboard when the lessons teach one: placed_ points
  // into it.
  OwnedKeyboard ownKeyboard_;
  int hovered_ = -1;
  int selected_ = -1;
  bool trackingMouse_ = false;
  RECT keyboardArea_ = {};
  RECT legendArea_ = {};
};
