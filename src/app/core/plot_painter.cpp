#include "app/core/plot_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "app/core/axis_labels.h"
#include "app/core/curve.h"
#include "app/core/fault_flags_keeper.h"
#include "app/core/tcolor.h"

namespace core {
namespace {

constexpr int kPointRadius = 6;
constexpr int kCurveWidth = 2;
constexpr int kShortTickReach = 5;  // a short tick ends this far inside the frame

// VCL-style text output: (x, y) is the top-left corner of the text, not its baseline.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

void DrawTitles(QPainter& painter, const AppState& state, const PlotLayout& l) {
  QFont bold = PlotFont();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(Qt::black);
  const QFontMetrics metrics = painter.fontMetrics();
  const QString& xTitle = state.Inputs.XTitle;
  DrawTextAt(painter, l.Left + (l.Right - l.Left - metrics.horizontalAdvance(xTitle)) / 2,
             l.Bottom + 15, xTitle);
  // The Y title reads from bottom to top along the left edge, centred between Top and Bottom.
  const QString& yTitle = state.Inputs.YTitle;
  const int width = metrics.horizontalAdvance(yTitle);
  painter.save();
  painter.translate(1, l.Bottom - (l.Bottom - l.Top - width) / 2 - 1);
  painter.rotate(-90);
  DrawTextAt(painter, 0, 0, yTitle);
  painter.restore();
}

void DrawFrame(QPainter& painter, const Preferences& s, const PlotLayout& l) {
  painter.setPen(QPen(ToQColor(s.FrameColor), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(l.Left, l.Top, l.Right - l.Left, l.Bottom - l.Top);
}

QPen GridPen(const Preferences& s, bool gridLine) {
  return QPen(ToQColor(s.GridColor), 1, gridLine ? Qt::DotLine : Qt::SolidLine);
}

void DrawXTicks(QPainter& painter, const AppState& state, const PlotLayout& l) {
  const Preferences& s = state.Settings;
  for (int t = 0; t <= l.XTicks; ++t) {
    const int px = TickColumn(l, s, t);
    if (l.Left <= px && px <= l.Right) {
      painter.setPen(ToQColor(s.ValColor));
      DrawTextAt(painter, px - 4, l.Bottom, XAxisLabel(state, t * s.XStep + s.XStart));
    }
    if (l.Left < px && px < l.Right) {
      painter.setPen(GridPen(s, s.XPlotGrid));
      const int end = s.XPlotGrid ? l.Top + 1 : l.Bottom - kShortTickReach;
      painter.drawLine(px, l.Bottom - 2, px, end);
    }
  }
}

void DrawYTicks(QPainter& painter, const AppState& state, const PlotLayout& l) {
  const Preferences& s = state.Settings;
  const QFontMetrics metrics = painter.fontMetrics();
  for (int u = 0; u <= l.YTicks; ++u) {
    const int py = TickRow(l, s, u);
    if (l.Top <= py && py <= l.Bottom) {
      const QString label = YAxisLabel(state, u * s.YStep + s.YStart);
      painter.setPen(ToQColor(s.ValColor));
      DrawTextAt(painter, l.Left - metrics.horizontalAdvance(label) - 4, py - 6, label);
    }
    if (l.Top < py && py < l.Bottom) {
      painter.setPen(GridPen(s, s.YPlotGrid));
      const int end = s.YPlotGrid ? l.Right - 1 : l.Left + kShortTickReach;
      painter.drawLine(l.Left + 1, py, end, py);
    }
  }
}

// Points are not clipped to the plot area: one outside the axis range still shows.
void DrawPoints(QPainter& painter, const AppState& state, const PlotLayout& l) {
  const Preferences& s = state.Settings;
  const QColor color = ToQColor(s.PointColor);
  painter.setPen(color);
  painter.setBrush(color);
  for (int i = 1; i <= state.PointCount; ++i) {
    const double x = state.DataX[i], y = state.DataY[i];
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    painter.drawEllipse(QPoint(PixelColumn(l, s, x), PixelRow(l, s, y)), kPointRadius,
                        kPointRadius);
  }
}

// Sampled at every pixel column. A segment is drawn when its right end lies within the plot's
// height, so the curve breaks off where it leaves the plot and comes back in from the edge; the
// clip keeps the returning segment and the pen's width inside the frame.
void DrawFittedCurve(QPainter& painter, const AppState& state, const PlotLayout& l) {
  if (l.Right <= l.Left || l.Bottom <= l.Top) return;
  const Preferences& s = state.Settings;
  painter.save();
  painter.setClipRect(QRect(QPoint(l.Left, l.Top), QPoint(l.Right, l.Bottom)));
  painter.setPen(QPen(ToQColor(s.CurveColor), kCurveWidth));
  QPoint previous;
  for (int px = l.Left; px <= l.Right; ++px) {
    const double x =
        s.XStart + static_cast<double>(px - l.Left) / (l.Right - l.Left) * (s.XEnd - s.XStart);
    double y = 0;
    if (!CurveValue(state, y, x) || !std::isfinite(y)) break;
    const QPoint current(px, PixelRow(l, s, y));
    if (px > l.Left && l.Top <= current.y() && current.y() <= l.Bottom) {
      painter.drawLine(previous, current);
    }
    previous = current;
  }
  painter.restore();
}

}  // namespace

PlotLayout DrawCurve(AppState& state, QImage& picture) {
  FaultFlagsKeeper keeper;
  ScalePlotAxes(state);
  const PlotLayout layout = LayoutPlot(state, picture.size());
  QPainter painter(&picture);
  painter.fillRect(picture.rect(), Qt::white);
  DrawTitles(painter, state, layout);
  painter.setFont(PlotFont());
  DrawFrame(painter, state.Settings, layout);
  DrawXTicks(painter, state, layout);
  DrawYTicks(painter, state, layout);
  DrawPoints(painter, state, layout);
  DrawFittedCurve(painter, state, layout);
  return layout;
}

QImage DrawCurve(AppState& state, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  DrawCurve(state, picture);
  return picture;
}

}  // namespace core
