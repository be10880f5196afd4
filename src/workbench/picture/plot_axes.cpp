#include "workbench/picture/plot_axes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/plot/axis_scale.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

constexpr int kLabelSpacing = 8;  // at least this between two tick labels

int Count(const numeric::TVector& values) { return static_cast<int>(values.size()) - 1; }

bool AllPositive(const numeric::TVector& values) {
  if (values.size() < 2) return false;
  return std::all_of(values.begin() + 1, values.end(),
                     [](double v) { return std::isfinite(v) && v > 0; });
}

// Ticks start, start + step, ..., end; a tick within rounding of zero is zero.
QString Label(double value, int digits) { return WrittenNumber(value, digits, Written::InText); }

std::vector<PlotTick> LinearTicks(double start, double end, double step, int digits) {
  std::vector<PlotTick> ticks;
  const int n = static_cast<int>(std::lround((end - start) / step));
  for (int i = 0; i <= n; ++i) {
    double v = start + i * step;
    if (std::fabs(v) < step * 1e-9) v = 0;
    ticks.push_back({v, 0, true, Label(v, digits)});
  }
  return ticks;
}

// The decades lo..hi with their labels, and 2..9 times each decade but the last.
std::vector<PlotTick> LogTicks(int lo, int hi, int digits) {
  std::vector<PlotTick> ticks;
  for (int k = lo; k <= hi; ++k) {
    const double decade = std::pow(10.0, k);
    ticks.push_back({decade, 0, true, Label(decade, digits)});
    if (k == hi) break;
    for (int m = 2; m <= 9; ++m) ticks.push_back({m * decade, 0, false, QString()});
  }
  return ticks;
}

// low..high and smallest..largest in the axis's own measure (lg X on a log axis).
void PadEnds(double& low, double& high, double smallest, double largest) {
  const double pad = kEndPad * (high - low);
  if (smallest - low < pad) low -= pad;
  if (high - largest < pad) high += pad;
}

PlotAxis LinearAxis(const numeric::TVector& values, int digits) {
  PlotAxis axis;
  double step = 1;
  core::AutoScaleAxis(values, Count(values), axis.Low, axis.High, step);
  axis.Ticks = LinearTicks(axis.Low, axis.High, step, digits);
  if (Count(values) > 0 &&
      std::all_of(values.begin() + 1, values.end(), [](double v) { return std::isfinite(v); })) {
    const auto [smallest, largest] = std::minmax_element(values.begin() + 1, values.end());
    PadEnds(axis.Low, axis.High, *smallest, *largest);
  }
  return axis;
}

}  // namespace

PlotAxis ScaleXAxis(const numeric::TVector& values, int digits) {
  if (!AllPositive(values)) return LinearAxis(values, digits);
  const auto [smallest, largest] = std::minmax_element(values.begin() + 1, values.end());
  int lo = static_cast<int>(std::floor(std::log10(*smallest)));
  int hi = static_cast<int>(std::ceil(std::log10(*largest)));
  if (lo == hi) --lo, ++hi;
  PlotAxis axis{true, 0, 0, LogTicks(lo, hi, digits)};
  double low = lo, high = hi;
  PadEnds(low, high, std::log10(*smallest), std::log10(*largest));
  axis.Low = std::pow(10.0, low);
  axis.High = std::pow(10.0, high);
  return axis;
}

PlotAxis ScaleYAxis(const numeric::TVector& values, int digits) {
  return LinearAxis(values, digits);
}

void ThinXLabels(std::vector<PlotTick>& ticks, const QFontMetrics& metrics) {
  int lastRight = std::numeric_limits<int>::min();
  for (PlotTick& tick : ticks) {
    if (tick.Label.isEmpty()) continue;
    const int width = metrics.horizontalAdvance(tick.Label);
    const int left = tick.Pixel - width / 2;
    if (left < lastRight + kLabelSpacing) {
      tick.Label.clear();
    } else {
      lastRight = left + width;
    }
  }
}

void ThinYLabels(std::vector<PlotTick>& ticks, const QFontMetrics& metrics) {
  int lastTop = std::numeric_limits<int>::max();
  for (PlotTick& tick : ticks) {
    const int bottom = tick.Pixel + metrics.height() / 2;
    if (bottom + 2 > lastTop) {
      tick.Label.clear();
    } else {
      lastTop = tick.Pixel - metrics.height() / 2;
    }
  }
}

int WidestLabel(const std::vector<PlotTick>& ticks, const QFontMetrics& metrics) {
  int widest = 0;
  for (const PlotTick& tick : ticks)
    widest = std::max(widest, metrics.horizontalAdvance(tick.Label));
  return widest;
}

}  // namespace workbench
