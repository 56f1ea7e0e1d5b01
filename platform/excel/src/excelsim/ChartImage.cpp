/*
 * Draws a chart into an RGB image and returns it PNG-encoded. It draws a grey frame, then, when
 * any series has a non-zero value, a base line at zero and each series coloured in turn from a
 * six-colour cycle.
 */
#include "excelsim/ChartImage.h"

#include <algorithm>
#include <cmath>

#include "excelsim/PngImage.h"

namespace excelsim {

namespace {

// Office's accent colours, one per series in turn.
constexpr std::uint32_t kSeriesColors[] = {0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
constexpr long kMaxPixels = 4000;

}  // namespace

// A frame, a base line and the series: lines for line and scatter charts, bars for the others.
std::vector<std::uint8_t> RenderChartPng(const Chart& chart, long widthPixels, long heightPixels) {
  detail::RgbImage image(std::clamp(widthPixels, 1L, kMaxPixels), std::clamp(heightPixels, 1L, kMaxPixels),
                         0xFFFFFF);
  const long w = image.Width(), h = image.Height();
  image.Line(0, 0, w - 1, 0, 0xD9D9D9);
  image.Line(0, h - 1, w - 1, h - 1, 0xD9D9D9);
  image.Line(0, 0, 0, h - 1, 0xD9D9D9);
  image.Line(w - 1, 0, w - 1, h - 1, 0xD9D9D9);
  // Both bounds start at 0, so the zero line always lies within the plotted span.
  double top = 0, bottom = 0;
  size_t points = 0;
  for (const auto& s : chart.series) {
    for (double v : s.values) top = std::max(top, v), bottom = std::min(bottom, v);
    points = std::max(points, s.values.size());
  }
  if (points == 0 || top == bottom) return image.EncodePng();
  const long left = w / 10, right = w - w / 10, upper = h / 10, lower = h - h / 10;
  auto yOf = [&](double v) {
    // Maps a value into the middle 80% of the height, with larger values higher: with h 100,
    // bottom -5 and top 15, zero sits at 90 - round(5 / 20 * 80) = 70.
    return lower - static_cast<long>(std::lround((v - bottom) / (top - bottom) * (lower - upper)));
  };
  const long zero = yOf(0);
  image.Line(left, zero, right, zero, 0x808080);
  const bool lines = chart.kind == L"lineChart" || chart.kind == L"scatterChart";
  const double slot = static_cast<double>(right - left) / points;
  for (size_t si = 0; si < chart.series.size(); ++si) {
    const auto& values = chart.series[si].values;
    const std::uint32_t color = kSeriesColors[si % std::size(kSeriesColors)];
    for (size_t i = 0; i < values.size(); ++i) {
      long x = left + static_cast<long>(slot * i);
      if (lines) {
        // Each segment joins the middle of one slot to the middle of the next, so a series with
        // only one value draws nothing.
        if (i + 1 < values.size())
          image.Line(x + static_cast<long>(slot / 2), yOf(values[i]), x + static_cast<long>(slot * 1.5),
                     yOf(values[i + 1]), color);
        continue;
      }
      // The bars of all series share 80% of each slot after a 10% margin, and each runs from the
      // zero line to its value.
      double barWidth = slot * 0.8 / chart.series.size();
      long x0 = x + static_cast<long>(slot * 0.1 + barWidth * si);
      image.FillRect(x0, zero, x0 + std::max(0L, static_cast<long>(barWidth) - 1), yOf(values[i]), color);
    }
  }
  return image.EncodePng();
}

}  // namespace excelsim
