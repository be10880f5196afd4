#include "core/plot/plot_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <vector>

#include "core/curve/curve.h"
#include "core/fault_flags_keeper.h"
#include "core/plot/axis_labels.h"
#include "core/plot/tcolor.h"
#include "core/plot/tick_label_placement.h"

namespace core {
namespace {

constexpr int kPointRadius = 6;
constexpr int kCurveWidth = 2;
constexpr int kShortTickReach = 5;  // a short tick ends this far inside the frame

// VCL-style text output: (x, y) is the top-left corner of the text, not its baseline.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

// The boxes that the two titles cover: tick labels must stay clear of them.
std::vector<QRect> DrawTitles(QPainter& painter, const AppState& state, const PlotLayout& l) {
  QFont bold = PlotFont();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(Qt::black);
  const QFontMetrics metrics = painter.fontMetrics();
  const QString& xTitle = state.Inputs.XTitle;
  const int xWidth = metrics.horizontalAdvance(xTitle);
  const QPoint xAt(l.Left + (l.Right - l.Left - xWidth) / 2, l.Bottom + 15);
  DrawTextAt(painter, xAt.x(), xAt.y(), xTitle);
  // The Y title reads from bottom to top along the left edge, centred between Top and Bottom.
  const QString& yTitle = state.Inputs.YTitle;
  const int yWidth = metrics.horizontalAdvance(yTitle);
  const int yBaseEnd = l.Bottom - (l.Bottom - l.Top - yWidth) / 2 - 1;
  painter.save();
  painter.translate(1, yBaseEnd);
  painter.rotate(-90);
  DrawTextAt(painter, 0, 0, yTitle);
  painter.restore();
  return {QRect(xAt, QSize(xWidth, metrics.height())),
          QRect(1, yBaseEnd - yWidth, metrics.height(), yWidth)};
}

void DrawFrame(QPainter& painter, const Preferences& s, const PlotLayout& l) {
  painter.setPen(QPen(ToQColor(s.FrameColor), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(l.Left, l.Top, l.Right - l.Left, l.Bottom - l.Top);
}

QPen GridPen(const Preferences& s, bool gridLine) {
  return QPen(ToQColor(s.GridColor), 1, gridLine ? Qt::DotLine : Qt::SolidLine);
}

// Labels are drawn only where they collide with nothing (VisibleTickLabels); every tick keeps
// its grid line or mark.
struct TickLabels {
  std::vector<QString> texts;
  std::vector<QRect> boxes;  // where each text would be drawn: its top-left corner and size
};

// Clear pixels between two labels: a blank's width side by side, none needed one above the other.
QSize LabelGap(const QFontMetrics& metrics) {
  return QSize(metrics.horizontalAdvance(QLatin1Char(' ')), 0);
}

// Answers the boxes of the labels drawn.
std::vector<QRect> DrawTickLabels(QPainter& painter,
                                  const Preferences& s,
                                  const TickLabels& labels,
                                  const std::vector<QRect>& titles) {
  const std::vector<bool> visible =
      VisibleTickLabels(labels.boxes, titles, LabelGap(painter.fontMetrics()));
  painter.setPen(ToQColor(s.ValColor));
  std::vector<QRect> drawn;
  for (std::size_t i = 0; i < labels.texts.size(); ++i) {
    if (!visible[i]) continue;
    DrawTextAt(painter, labels.boxes[i].x(), labels.boxes[i].y(), labels.texts[i]);
    drawn.push_back(labels.boxes[i]);
  }
  return drawn;
}

std::vector<QRect> DrawXTicks(QPainter& painter,
                              const AppState& state,
                              const PlotLayout& l,
                              const std::vector<QRect>& titles) {
  const Preferences& s = state.Settings;
  const QFontMetrics metrics = painter.fontMetrics();
  TickLabels labels;
  for (int t = 0; t <= l.XTicks; ++t) {
    const int px = TickColumn(l, s, t);
    if (l.Left <= px && px <= l.Right) {
      const QString label = XAxisLabel(state, t * s.XStep + s.XStart);
      labels.texts.push_back(label);
      labels.boxes.emplace_back(px - 4, l.Bottom, metrics.horizontalAdvance(label),
                                metrics.height());
    }
    if (l.Left < px && px < l.Right) {
      painter.setPen(GridPen(s, s.XPlotGrid));
      const int end = s.XPlotGrid ? l.Top + 1 : l.Bottom - kShortTickReach;
      painter.drawLine(px, l.Bottom - 2, px, end);
    }
  }
  return DrawTickLabels(painter, s, labels, titles);
}

std::vector<QRect> DrawYTicks(QPainter& painter,
                              const AppState& state,
                              const PlotLayout& l,
                              const std::vector<QRect>& titles) {
  const Preferences& s = state.Settings;
  const QFontMetrics metrics = painter.fontMetrics();
  TickLabels labels;
  for (int u = 0; u <= l.YTicks; ++u) {
    const int py = TickRow(l, s, u);
    if (l.Top <= py && py <= l.Bottom) {
      const QString label = YAxisLabel(state, u * s.YStep + s.YStart);
      const int width = metrics.horizontalAdvance(label);
      labels.texts.push_back(label);
      labels.boxes.emplace_back(l.Left - width - 4, py - 6, width, metrics.height());
    }
    if (l.Top < py && py < l.Bottom) {
      painter.setPen(GridPen(s, s.YPlotGrid));
      const int end = s.YPlotGrid ? l.Right - 1 : l.Left + kShortTickReach;
      painter.drawLine(l.Left + 1, py, end, py);
    }
  }
  return DrawTickLabels(painter, s, labels, titles);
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
  PlotLayout layout = LayoutPlot(state, picture.size());
  QPainter painter(&picture);
  painter.fillRect(picture.rect(), Qt::white);
  const std::vector<QRect> titles = DrawTitles(painter, state, layout);
  painter.setFont(PlotFont());
  DrawFrame(painter, state.Settings, layout);
  layout.XLabelBoxes = DrawXTicks(painter, state, layout, titles);
  layout.YLabelBoxes = DrawYTicks(painter, state, layout, titles);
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
