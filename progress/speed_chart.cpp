#include "progress/speed_chart.h"

#include <algorithm>
#include <cmath>

namespace {

double NiceStep(double span) {
  if (!(span > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(span)));
  const double m = span / power;
  // The nearest of 1, 2, 5 and 10, so that the axis keeps about as many
  // steps as asked for.
  if (m < 1.5) return power;
  if (m < 3) return 2 * power;
  if (m < 7) return 5 * power;
  return 10 * power;
}

}  // namespace

ChartAxis Progress_ChartAxis(double low, double high, int ticks) {
  ChartAxis axis;
  if (high < low) std::swap(low, high);
  axis.step = NiceStep((high - low) / std::max(ticks, 1));
  axis.low = std::floor(low / axis.step + 1e-9) * axis.step;
  axis.high = std::ceil(high / axis.step - 1e-9) * axis.step;
  if (axis.high <= axis.low) axis.high = axis.low + axis.step;
  return axis;
}

SpeedChart Progress_SpeedChart(const std::vector<HistoryRow>& rows, int language, bool wpm,
                               size_t count) {
  SpeedChart chart;
  // Only the rows plotted are copied: years of tests are walked back from
  // the end.
  std::vector<const HistoryRow*> last;
  for (auto it = rows.rbegin(); it != rows.rend() && last.size() < count; ++it)
    if (it->language == language) last.push_back(&*it);
  chart.tests.reserve(last.size());
  for (auto it = last.rbegin(); it != last.rend(); ++it) chart.tests.push_back(**it);
  double top = 0;
  double lowestAccuracy = 100;
  double sum = 0;
  for (size_t i = 0; i < chart.tests.size(); ++i) {
    const HistoryRow& row = chart.tests[i];
    const double speed = wpm ? row.wpm : row.cpm;
    chart.speed.push_back(speed);
    sum += speed;
    if (i >= kChartAverageOf) sum -= chart.speed[i - kChartAverageOf];
    chart.average.push_back(sum / static_cast<double>(std::min(i + 1, kChartAverageOf)));
    top = std::max(top, speed);
    if (row.hasAccuracy) lowestAccuracy = std::min(lowestAccuracy, row.accuracy);
  }
  // Some room above the fastest test; an empty chart still has a scale.
  chart.speedAxis = Progress_ChartAxis(0, top > 0 ? top * 1.05 : 10, 5);
  // At least 90 to 100: a learner's accuracy lives near the top.
  chart.accuracyAxis = Progress_ChartAxis(std::max(0.0, std::min(lowestAccuracy, 90.0)), 100, 5);
  return chart;
}
