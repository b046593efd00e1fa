/*
 * Draws the progress window's speed chart with GDI into a given rectangle: a legend line on top,
 * then a plot whose left axis carries the speed per test and its moving average and whose right
 * axis carries accuracy, with date labels below and the latest speed in bold beside its last
 * point. DrawSpeedChart does the whole layout from the font height; the helpers in the unnamed
 * namespace measure and draw text, lines, dots and series, each selecting its own pen, brush or
 * font in a SelectedOwnedObject scope. With no tests, DrawEmpty only frames the area and centres
 * the texts.empty sentence in it.
 */
#include "windows/speed_chart_win.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "win32/gdi_object_win.h"

// Declared in the header, so the same three series colours can be used outside the chart.
const SpeedChartColors kSpeedChartColors = {RGB(0x2B, 0x6C, 0xD0), RGB(0xE0, 0x6C, 0x00),
                                            RGB(0x2E, 0x9E, 0x4F)};

namespace {

constexpr COLORREF kPlotBackground = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kFrame = RGB(0xA0, 0xA0, 0xA0);
constexpr COLORREF kGrid = RGB(0xE2, 0xE2, 0xE2);
constexpr COLORREF kText = RGB(0x30, 0x30, 0x30);

// A negative height asks GDI for the character height in pixels rather than the cell height.
HFONT MakeFont(int height, int weight) {
  return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial");
}

SIZE TextSize(HDC dc, const std::wstring& text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void Text(HDC dc, int x, int y, const std::wstring& text, COLORREF color) {
  SetTextColor(dc, color);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Whole numbers while the steps are whole, else as many decimals as a step
// needs.
std::wstring Value(double v, double step) {
  wchar_t text[32];
  // The decimals follow the step: step 5 gives "%.0f" (42.6 shows as 43), step 0.5 gives one
  // decimal, step 0.05 gives two.
  const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : 2;
  std::swprintf(text, 32, L"%.*f", decimals, v);
  return text;
}

std::wstring DateText(const HistoryRow& row, LCID locale) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(row.year);
  st.wMonth = static_cast<WORD>(row.month);
  st.wDay = static_cast<WORD>(row.day);
  wchar_t text[64] = {};
  // When the locale cannot format the date, it falls back to year-month-day digits.
  if (GetDateFormatW(locale, 0, &st, L"d MMM", text, 64) > 0) return text;
  std::swprintf(text, 64, L"%04d-%02d-%02d", row.year, row.month, row.day);
  return text;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Dot(HDC dc, POINT p, int radius) {
  // Ellipse leaves out the right and bottom edges; the +1 keeps the dot symmetric about p, 2 *
  // radius + 1 pixels across.
  Ellipse(dc, p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1);
}

void Series(HDC dc, const std::vector<POINT>& points, COLORREF color, int width, int dotRadius) {
  if (points.empty()) return;
  // A single point gets no line, only its dot.
  if (points.size() > 1) {
    SelectedOwnedObject pen(dc, CreatePen(PS_SOLID, width, color));
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  if (dotRadius <= 0) return;
  // The dots with a one-pixel outline, as large as with the line's pen
  // (half of its width lies outside the circle): a wide pen makes every
  // ellipse a path to widen, the most of the chart's drawing time.
  SelectedOwnedObject pen(dc, CreatePen(PS_SOLID, 1, color));
  SelectedOwnedObject brush(dc, CreateSolidBrush(color));
  for (const POINT& p : points) Dot(dc, p, dotRadius + width / 2);
}

// A short stroke of the series' colour and its name; returns the x after it.
int LegendItem(HDC dc, int x, int y, int height, const std::wstring& name, COLORREF color, int width) {
  // With height 12 and a name 50 wide: a stroke of 24, a gap of 4, the name, and 18 before the
  // next item, so the next x is x + 96.
  const int stroke = height * 2;
  {
    SelectedOwnedObject pen(dc, CreatePen(PS_SOLID, width, color));
    Line(dc, x, y + height / 2, x + stroke, y + height / 2);
  }
  Text(dc, x + stroke + height / 3, y, name, kText);
  return x + stroke + height / 3 + TextSize(dc, name).cx + height * 3 / 2;
}

int DrawEmpty(HDC dc, const RECT& area, const std::wstring& sentence, int fontHeight) {
  RECT box = area;
  FillRectWith(dc, box, kPlotBackground);
  FrameRectWith(dc, box, kFrame);

  SelectedOwnedObject font(dc, MakeFont(fontHeight * 6 / 5, FW_NORMAL));
  const int margin = fontHeight * 3;
  RECT text = {box.left + margin, box.top, box.right - margin, box.bottom};
  // When the margins of three font heights each would leave no width, the sentence uses the whole
  // box.
  if (text.right <= text.left) text = box;
  RECT measured = text;
  // Measured first with DT_CALCRECT to get the wrapped height, then centred: a box 200 high with
  // text 40 high puts the text 80 below the top; text taller than the box starts at the top.
  DrawTextW(dc, sentence.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  const int height = measured.bottom - measured.top;
  text.top = box.top + std::max<LONG>(0, (box.bottom - box.top - height) / 2);
  SetTextColor(dc, kText);
  DrawTextW(dc, sentence.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  return 0;
}

}  // namespace

int DrawSpeedChart(HDC dc, const RECT& area, const SpeedChart& chart, const SpeedChartTexts& texts,
                       int fontHeight) {
  SetBkMode(dc, TRANSPARENT);
  // Font heights below 8 pixels are raised to 8.
  const int fh = std::max(fontHeight, 8);
  const int n = static_cast<int>(chart.tests.size());
  if (n == 0) return DrawEmpty(dc, area, texts.empty, fh);

  SelectedOwnedObject font(dc, MakeFont(fh, FW_NORMAL));
  const SpeedChartColors& c = kSpeedChartColors;
  // An eighth of the font height, at least 2 pixels; the average line is 2 pixels wider than the
  // others.
  const int line = std::max(2, fh / 8);

  // The legend, and how many tests the chart holds.
  int x = area.left;
  x = LegendItem(dc, x, area.top, fh, texts.speed, c.speed, line);
  x = LegendItem(dc, x, area.top, fh, texts.average, c.average, line + 2);
  LegendItem(dc, x, area.top, fh, texts.accuracy, c.accuracy, line);
  Text(dc, area.right - TextSize(dc, texts.shown).cx, area.top, texts.shown, kText);

  const ChartAxis& s = chart.speedAxis;
  const ChartAxis& a = chart.accuracyAxis;
  int leftLabels = 0;
  // The widest speed label sets the left margin; the half-step tolerance keeps accumulated
  // floating-point error from dropping the top label (low 0, high 60, step 10 visits 0 to 60).
  for (double v = s.low; v <= s.high + s.step / 2; v += s.step)
    leftLabels = std::max<int>(leftLabels, TextSize(dc, Value(v, s.step)).cx);
  const int rightLabels = TextSize(dc, L"100").cx;
  // Three font heights above the plot hold the legend and the axis names, two below hold the
  // dates.
  RECT plot = {area.left + leftLabels + fh / 2, area.top + fh * 3, area.right - rightLabels - fh / 2,
               area.bottom - fh * 2};
  // When the plot would be too small, only the legend is drawn and 0 is returned.
  if (plot.right - plot.left < fh * 4 || plot.bottom - plot.top < fh * 3) return 0;
  const double plotHeight = plot.bottom - plot.top;
  const auto speedY = [&](double v) {
    // Linear from plot.bottom upwards: low 0, high 60, plotHeight 300 puts 45 at 225 pixels above
    // the bottom.
    return plot.bottom - static_cast<int>(std::lround((v - s.low) / (s.high - s.low) * plotHeight));
  };
  const auto accuracyY = [&](double v) {
    return plot.bottom - static_cast<int>(std::lround((v - a.low) / (a.high - a.low) * plotHeight));
  };
  // The pad keeps the end points off the frame: one font height, or a tenth of the width when that
  // is less.
  const int pad = std::min<int>(fh, (plot.right - plot.left) / 10);
  const auto pointX = [&](int i) {
    // One test sits in the middle; with left 100, right 500, pad 12 and three tests the points
    // fall at 112, 300 and 488.
    if (n == 1) return (plot.left + plot.right) / 2;
    return plot.left + pad +
           static_cast<int>(std::lround(static_cast<double>(i) * (plot.right - plot.left - 2 * pad) / (n - 1)));
  };

  // The axes' names over their labels.
  Text(dc, plot.left - leftLabels - fh / 2, plot.top - fh * 3 / 2, texts.speed, c.speed);
  Text(dc, plot.right + fh / 2, plot.top - fh * 3 / 2, L"%", c.accuracy);

  FillRectWith(dc, plot, kPlotBackground);
  {
    SelectedOwnedObject pen(dc, CreatePen(PS_SOLID, 1, kGrid));
    for (double v = s.low; v <= s.high + s.step / 2; v += s.step) {
      const int y = speedY(v);
      // No grid line at low, where the plot's bottom frame already is.
      if (v > s.low) Line(dc, plot.left + 1, y, plot.right - 1, y);
      const std::wstring label = Value(v, s.step);
      Text(dc, plot.left - fh / 3 - TextSize(dc, label).cx, y - fh / 2, label, c.speed);
    }
  }
  {
    SelectedOwnedObject pen(dc, CreatePen(PS_SOLID, 1, kFrame));
    for (double v = a.low; v <= a.high + a.step / 2; v += a.step) {
      const int y = accuracyY(v);
      Line(dc, plot.right, y, plot.right + fh / 4, y);
      Text(dc, plot.right + fh / 3, y - fh / 2, Value(v, a.step), c.accuracy);
    }
    // Dates where the day changes, as many as fit side by side.
    int lastRight = plot.left - fh * 4;
    for (int i = 0; i < n; ++i) {
      const HistoryRow& row = chart.tests[i];
      if (i > 0) {
        const HistoryRow& before = chart.tests[i - 1];
        // Only the first test of each day gets a date label.
        if (row.year == before.year && row.month == before.month && row.day == before.day) continue;
      }
      const std::wstring date = DateText(row, texts.locale);
      const int width = TextSize(dc, date).cx;
      const int px = pointX(i);
      // Centred under its point but kept inside the plot; a date closer than one font height to
      // the previous one is skipped, along with its tick.
      const int left = std::max<int>(plot.left, std::min<int>(px - width / 2, plot.right - width));
      if (left < lastRight + fh) continue;
      Line(dc, px, plot.bottom, px, plot.bottom + fh / 4);
      Text(dc, left, plot.bottom + fh / 3, date, kText);
      lastRight = left + width;
    }
    FrameRectWith(dc, plot, kFrame);
  }

  std::vector<POINT> accuracy, speed, average;
  for (int i = 0; i < n; ++i) {
    const int px = pointX(i);
    // A test without accuracy leaves no accuracy point, while speed and average get one for every
    // test.
    if (chart.tests[i].hasAccuracy) accuracy.push_back({px, accuracyY(chart.tests[i].accuracy)});
    speed.push_back({px, speedY(chart.speed[i])});
    average.push_back({px, speedY(chart.average[i])});
  }
  // Clipped to the plot so wide lines and dots at the extremes do not cover the frame and labels;
  // RestoreDC takes the clip away again.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, plot.left, plot.top, plot.right, plot.bottom);
  // Above 40 tests the dots shrink to 2 pixels so they do not merge.
  const int dot = n <= 40 ? std::max(3, fh / 5) : 2;
  Series(dc, accuracy, c.accuracy, line, std::max(2, dot - 1));
  // The average gets no dots and needs two tests; speed is drawn last so it lies on top.
  if (n > 1) Series(dc, average, c.average, line + 2, 0);
  Series(dc, speed, c.speed, line, dot);
  RestoreDC(dc, saved);

  // The latest speed, beside its point.
  {
    SelectedOwnedObject bold(dc, MakeFont(fh, FW_BOLD));
    const std::wstring latest = Value(chart.speed.back(), s.step);
    const SIZE size = TextSize(dc, latest);
    const POINT p = speed.back();
    const int lx = std::max<int>(plot.left + 2, std::min<int>(p.x - size.cx / 2, plot.right - size.cx - 2));
    // The label goes above the point when it fits under the plot's top, else below it.
    const int ly = p.y - size.cy - dot - 2 >= plot.top ? p.y - size.cy - dot - 2 : p.y + dot + 2;
    Text(dc, lx, ly, latest, c.speed);
  }
  return n;
}
