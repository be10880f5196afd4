#include "core/plot/plot_layout.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/plot/axis_labels.h"
#include "core/plot/axis_scale.h"

namespace core {
namespace {

constexpr int kPlotTop = 20;
constexpr int kBelowPlot = 33;  // room for the X labels and title
constexpr int kRightMargin = 10;
constexpr int kLeftOfLabels = 20;

int TruncPixel(double value) {
  if (std::isnan(value)) return kPixelLimit;
  return static_cast<int>(std::trunc(std::clamp<double>(value, -kPixelLimit, kPixelLimit)));
}

int TickCount(double start, double end, double step) {
  return static_cast<int>(std::nearbyint((end - start) / step));  // halves to even
}

void ScaleAxis(
    bool automatic, const TVector& values, int count, double& start, double& end, double& step) {
  if (automatic || !AxisRangeUsable(start, end, step)) {
    AutoScaleAxis(values, count, start, end, step);
  }
}

}  // namespace

QFont PlotFont() {
  QFont font;
  // The window's own face first; the CJK face supplies the glyphs of Chinese axis titles.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(11);
  return font;
}

void ScalePlotAxes(AppState& state) {
  Preferences& s = state.Settings;
  ScaleAxis(s.XAutoScale, state.DataX, state.PointCount, s.XStart, s.XEnd, s.XStep);
  ScaleAxis(s.YAutoScale, state.DataY, state.PointCount, s.YStart, s.YEnd, s.YStep);
}

PlotLayout LayoutPlot(const AppState& state, QSize picture) {
  const Preferences& s = state.Settings;
  const QFontMetrics metrics(PlotFont());
  PlotLayout layout;
  layout.XTicks = TickCount(s.XStart, s.XEnd, s.XStep);
  layout.YTicks = TickCount(s.YStart, s.YEnd, s.YStep);
  int widestY = 0;
  for (int u = 0; u <= layout.YTicks; ++u) {
    widestY =
        std::max(widestY, metrics.horizontalAdvance(YAxisLabel(state, u * s.YStep + s.YStart)));
  }
  const QString lastX = XAxisLabel(state, layout.XTicks * s.XStep + s.XStart);
  layout.Left = widestY + kLeftOfLabels;
  layout.Right = picture.width() - kRightMargin - metrics.horizontalAdvance(lastX);
  layout.Top = kPlotTop;
  layout.Bottom = picture.height() - kBelowPlot;
  return layout;
}

int PixelColumn(const PlotLayout& layout, const Preferences& s, double x) {
  return TruncPixel((x - s.XStart) / (s.XEnd - s.XStart) * (layout.Right - layout.Left) +
                    layout.Left);
}

int PixelRow(const PlotLayout& layout, const Preferences& s, double y) {
  return TruncPixel(layout.Bottom -
                    (y - s.YStart) / (s.YEnd - s.YStart) * (layout.Bottom - layout.Top));
}

int TickColumn(const PlotLayout& layout, const Preferences& s, int t) {
  return TruncPixel(static_cast<double>(layout.Right - layout.Left) / (s.XEnd - s.XStart) *
                        s.XStep * t +
                    layout.Left);
}

int TickRow(const PlotLayout& layout, const Preferences& s, int u) {
  return TruncPixel(layout.Bottom - static_cast<double>(layout.Bottom - layout.Top) /
                                        (s.YEnd - s.YStart) * s.YStep * u);
}

}  // namespace core
