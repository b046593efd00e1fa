// Draws the Speed view's chart with GDI: speed per test with its moving
// average on the left axis, accuracy on the right one, dates below. Used by
// the progress window.
#pragma once

#include <windows.h>

#include <string>

#include "progress/speed_chart.h"

struct SpeedChartTexts {
  std::wstring speed;     // "CPM" or "WPM"
  std::wstring accuracy;  // "Accuracy, %"
  std::wstring average;   // "Average of 10 tests"
  std::wstring shown;     // "Tests: 37"
  std::wstring empty;     // what to do when there is no test yet
  LCID locale;            // of the date labels
};

struct SpeedChartColors {
  COLORREF speed, average, accuracy;
};
extern const SpeedChartColors kSpeedChartColors;

// Draws chart into area of dc with fonts of fontHeight pixels; returns the
// number of tests plotted (0 when the chart is empty and the sentence
// shows instead).
int DrawSpeedChart(HDC dc, const RECT& area, const SpeedChart& chart,
                       const SpeedChartTexts& texts, int fontHeight);
