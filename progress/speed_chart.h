// What the Speed view plots: the last tests of one language, their speed
// with its moving average and their accuracy, and the value axes rounded to
// steps a reader takes in at a glance.
#pragma once

#include <cstddef>
#include <vector>

#include "progress/history.h"

constexpr size_t kChartTests = 100;
constexpr size_t kChartAverageOf = 10;

struct ChartAxis {
  double low = 0;
  double high = 1;
  double step = 1;  // between gridlines; (high - low) / step is a whole number
};

struct SpeedChart {
  std::vector<HistoryRow> tests;  // oldest first
  std::vector<double> speed;      // CPM or WPM of each test
  std::vector<double> average;    // mean speed of the test and up to kChartAverageOf - 1 before it
  ChartAxis speedAxis;            // from 0
  ChartAxis accuracyAxis;         // up to 100
};

// The chart of language's rows (in file order): the last count tests, WPM
// instead of CPM when wpm is set.
SpeedChart Progress_SpeedChart(const std::vector<HistoryRow>& rows, int language, bool wpm,
                               size_t count = kChartTests);

// An axis over low to high in about ticks steps of 1, 2 or 5 times a power
// of ten, both ends rounded outwards to a whole step.
ChartAxis Progress_ChartAxis(double low, double high, int ticks);
