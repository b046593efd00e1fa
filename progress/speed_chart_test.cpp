/*
 * Tests the Speed view's chart: which history rows Progress_SpeedChart keeps and in what order,
 * its moving average, and how Progress_ChartAxis rounds axes. Row builds a HistoryRow whose WPM is
 * its CPM divided by 5, so WPM mode can be checked by that division.
 */
#include "progress/speed_chart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HistoryRow Row(int language, double cpm, double accuracy = 95, bool hasAccuracy = true) {
  HistoryRow r;
  r.language = language;
  r.cpm = cpm;
  r.wpm = cpm / 5;
  r.accuracy = accuracy;
  r.hasAccuracy = hasAccuracy;
  return r;
}

// Each language gets 105 tests, interleaved. Language 1 keeps its last 100, i = 5..104, so speeds
// run from 105 to 204. Language 3 has no rows, so its chart is empty.
TEST(SpeedChart, LastTestsOfTheLanguageOldestFirst) {
  std::vector<HistoryRow> rows;
  for (int i = 0; i < 105; ++i) {
    rows.push_back(Row(1, 100 + i));
    rows.push_back(Row(2, 500 + i));  // French tests do not show in the English chart
  }
  const SpeedChart chart = Progress_SpeedChart(rows, 1, false);
  ASSERT_EQ(chart.tests.size(), kChartTests);
  EXPECT_EQ(chart.speed.front(), 105);
  EXPECT_EQ(chart.speed.back(), 204);
  EXPECT_EQ(Progress_SpeedChart(rows, 2, true).speed.back(), 604.0 / 5);
  EXPECT_TRUE(Progress_SpeedChart(rows, 3, false).tests.empty());
}

// The window is 10 tests. average[10] drops the first speed (10) and averages 20..110, which gives
// 65.
TEST(SpeedChart, MovingAverageOfTheLastTenTests) {
  std::vector<HistoryRow> rows;
  for (int i = 1; i <= 14; ++i) rows.push_back(Row(3, 10 * i));
  const SpeedChart chart = Progress_SpeedChart(rows, 3, false);
  ASSERT_EQ(chart.average.size(), 14u);
  EXPECT_DOUBLE_EQ(chart.average[0], 10);
  EXPECT_DOUBLE_EQ(chart.average[1], 15);
  EXPECT_DOUBLE_EQ(chart.average[9], 55);
  EXPECT_DOUBLE_EQ(chart.average[10], 65);   // 20..110
  EXPECT_DOUBLE_EQ(chart.average[13], 95);   // 50..140
}

// The fastest test gives 212.4 * 1.05 = 223.02, a step of 50 and a top of 250. The lowest
// accuracy, 88.2, gives a step of 2 and a low of 88. With no rows the speed top is 10 and the
// lowest accuracy stays 100, capped to 90.
TEST(SpeedChart, AxesHoldEveryPointOnRoundSteps) {
  std::vector<HistoryRow> rows = {Row(1, 180, 97.5), Row(1, 212.4, 88.2), Row(1, 150, 0, false)};
  const SpeedChart chart = Progress_SpeedChart(rows, 1, false);
  EXPECT_EQ(chart.speedAxis.low, 0);
  EXPECT_GE(chart.speedAxis.high, 212.4);
  EXPECT_EQ(chart.accuracyAxis.high, 100);
  EXPECT_LE(chart.accuracyAxis.low, 88.2);  // a test without accuracy does not pull it to 0
  EXPECT_GT(chart.accuracyAxis.low, 50);

  const SpeedChart empty = Progress_SpeedChart({}, 1, false);
  EXPECT_EQ(empty.speedAxis.high, 10);
  EXPECT_EQ(empty.accuracyAxis.low, 90);
}

// For 0..105 in 5 ticks, the span per tick is 21 and m = 2.1, so the step is 20 and the top is
// ceil(5.25) * 20 = 120. For 0..0 the step is 1 and the top is pushed to 1. For 100..0 the ends
// are swapped.
TEST(SpeedChart, AxisRoundsOutwardsToSteps) {
  struct Case {
    double low, high;
    int ticks;
    double wantLow, wantHigh, wantStep;
  } cases[] = {
      {0, 105, 5, 0, 120, 20},    {0, 10.5, 5, 0, 12, 2},      {90, 100, 5, 90, 100, 2},
      {73, 100, 5, 70, 100, 5},   {37.5, 62.5, 4, 35, 65, 5},  {0, 0, 5, 0, 1, 1},
      {0, 1234, 5, 0, 1400, 200}, {100, 0, 5, 0, 100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
    const ChartAxis axis = Progress_ChartAxis(c.low, c.high, c.ticks);
    EXPECT_DOUBLE_EQ(axis.low, c.wantLow);
    EXPECT_DOUBLE_EQ(axis.high, c.wantHigh);
    EXPECT_DOUBLE_EQ(axis.step, c.wantStep);
  }
}

}  // namespace
