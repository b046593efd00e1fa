// The Speed view: speed and accuracy per test over time, in characters or
// words a minute.
#pragma once

#include "progress/speed_chart.h"
#include "windows/progress_view_win.h"

class ProgressSpeedView : public ProgressView {
 public:
  using ProgressView::ProgressView;

  void Create() override;
  void Relabel() override;
  void SetFont() override;
  void Reloaded(bool languageChanged) override;
  void LayOut(const ProgressViewBox& box) override;
  void Show(bool shown) override;
  void Paint(HDC dc) override;
  bool OnCommand(int id) override;

  // The number of tests the last paint plotted.
  int Plotted() const { return plotted_; }

 private:
  bool wpm_ = false;
  SpeedChart chart_;
  RECT chartArea_ = {};
  int plotted_ = 0;
};
