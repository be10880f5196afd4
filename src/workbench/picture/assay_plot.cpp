#include "workbench/picture/assay_plot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "assay/curve_response.h"
#include "assay/fitted_curve.h"
#include "core/fault_flags_keeper.h"
#include "core/plot/plot_layout.h"
#include "core/plot/tcolor.h"
#include "workbench/picture/plot_colors.h"
#include "workbench/results/result_tables.h"

namespace workbench {

namespace {

constexpr int kMargin = 10;
constexpr int kTickLength = 5;
constexpr int kMinorTickLength = 3;
constexpr int kLabelGap = 4;
constexpr int kMinorTickSpacing = 24;      // a decade narrower than this gets no minor ticks
constexpr int kCapHalf = 4;                // an interval bar's end caps are twice this high
constexpr int kReach = kMarkerRadius + 3;  // how near a click must come to a marker
constexpr double kPickedScale = 1.6;       // of the picked sample's marker

// The values the picture shows: every standard well, every sample with a concentration.
struct PlotValues {
  numeric::TVector Xs{0.0}, Ys{0.0};  // from index 1, as AutoScaleAxis reads them
};

bool Drawn(const assay::SampleResult& sample) {
  return sample.Concentration && sample.MeanResponse && std::isfinite(*sample.MeanResponse);
}

PlotValues ValuesOf(const assay::AssayResult& result) {
  PlotValues values;
  for (const assay::StandardLevel& level : result.Standards) {
    values.Xs.push_back(level.X);
    for (double response : level.Responses) values.Ys.push_back(response);
  }
  for (const assay::SampleResult& sample : result.Samples) {
    if (!Drawn(sample)) continue;
    values.Xs.push_back(*sample.Concentration);
    values.Ys.push_back(*sample.MeanResponse);
  }
  return values;
}

bool Failed(const assay::StandardLevel& level) {
  return level.Outcome != assay::LevelOutcome::Passed &&
         level.Outcome != assay::LevelOutcome::Anchor;
}

int Clamped(double pixel) {
  const double limit = core::kPixelLimit;
  return static_cast<int>(std::lround(std::clamp(pixel, -limit, limit)));
}

void PlaceFrame(AssayPlotLayout& layout, QSize picture, const QFontMetrics& metrics) {
  const int lastLabelHalf = metrics.horizontalAdvance(layout.XTicks.back().Label) / 2;
  const int left =
      kMargin + metrics.height() + kLabelGap + WidestLabel(layout.YTicks, metrics) + kLabelGap;
  const int right = picture.width() - kMargin - lastLabelHalf;
  const int bottom = picture.height() - kMargin - 2 * metrics.height() - 2 * kLabelGap;
  const int top = kMargin + metrics.height();  // room for the names of LLOQ and ULOQ
  layout.Frame =
      QRect(QPoint(left, top), QPoint(std::max(right, left + 1), std::max(bottom, top + 1)));
  for (PlotTick& tick : layout.XTicks) tick.Pixel = layout.Column(tick.Value);
  for (PlotTick& tick : layout.YTicks) tick.Pixel = layout.Row(tick.Value);
  if (layout.LogX) {
    const double decade =
        static_cast<double>(layout.Frame.width()) / std::log10(layout.XHigh / layout.XLow);
    if (decade < kMinorTickSpacing) {
      std::erase_if(layout.XTicks, [](const PlotTick& tick) { return !tick.Major; });
    }
  }
  ThinXLabels(layout.XTicks, metrics);
  ThinYLabels(layout.YTicks, metrics);
}

std::vector<QPoint> StandardWells(const AssayPlotLayout& l, const assay::AssayResult& result) {
  std::vector<QPoint> wells;
  for (const assay::StandardLevel& level : result.Standards) {
    for (double response : level.Responses) wells.emplace_back(l.Column(level.X), l.Row(response));
  }
  return wells;
}

void PlaceSamples(AssayPlotLayout& l,
                  const assay::AssayResult& result,
                  const QFontMetrics& m,
                  int digits) {
  for (std::size_t i = 0; i < result.Samples.size(); ++i) {
    const assay::SampleResult& sample = result.Samples[i];
    if (!Drawn(sample)) continue;
    l.Marks.push_back({static_cast<int>(i),
                       QPoint(l.Column(*sample.Concentration), l.Row(*sample.MeanResponse)),
                       SampleName(sample, digits)});
  }
  l.Labels = PlaceSampleLabels(l.Marks, StandardWells(l, result), l.Frame, m);
  l.Entries = LegendEntries(result, l.Labels, digits);
}

// --- Painting ---

void DrawGrid(QPainter& painter, const AssayPlotLayout& l) {
  for (const PlotTick& tick : l.XTicks) {
    painter.setPen(tick.Major ? kGridColor : kMinorGridColor);
    painter.drawLine(tick.Pixel, l.Frame.top(), tick.Pixel, l.Frame.bottom());
  }
  for (const PlotTick& tick : l.YTicks) {
    painter.setPen(kGridColor);
    painter.drawLine(l.Frame.left(), tick.Pixel, l.Frame.right(), tick.Pixel);
  }
}

void DrawTicks(QPainter& painter, const AssayPlotLayout& l) {
  const QFontMetrics metrics = painter.fontMetrics();
  painter.setPen(Qt::black);
  for (const PlotTick& tick : l.XTicks) {
    const int length = tick.Major ? kTickLength : kMinorTickLength;
    painter.drawLine(tick.Pixel, l.Frame.bottom(), tick.Pixel, l.Frame.bottom() - length);
    if (tick.Label.isEmpty()) continue;
    const int width = metrics.horizontalAdvance(tick.Label);
    painter.drawText(tick.Pixel - width / 2, l.Frame.bottom() + kLabelGap + metrics.ascent(),
                     tick.Label);
  }
  for (const PlotTick& tick : l.YTicks) {
    painter.drawLine(l.Frame.left(), tick.Pixel, l.Frame.left() + kTickLength, tick.Pixel);
    if (tick.Label.isEmpty()) continue;
    const int width = metrics.horizontalAdvance(tick.Label);
    painter.drawText(l.Frame.left() - kLabelGap - width,
                     tick.Pixel - metrics.height() / 2 + metrics.ascent(), tick.Label);
  }
}

void DrawTitles(QPainter& painter,
                const AssayPlotLayout& l,
                const core::AppState& fitted,
                const QString& unit) {
  const QFontMetrics metrics = painter.fontMetrics();
  QString xTitle = WithUnit(fitted.Inputs.XTitle, unit);
  if (l.LogX) xTitle += QStringLiteral(" (对数坐标)");
  const int titleTop = l.Frame.bottom() + 2 * kLabelGap + metrics.height();
  painter.drawText(l.Frame.center().x() - metrics.horizontalAdvance(xTitle) / 2,
                   titleTop + metrics.ascent(), xTitle);
  const QString& yTitle = fitted.Inputs.YTitle;
  painter.save();
  painter.translate(kMargin, l.Frame.center().y() + metrics.horizontalAdvance(yTitle) / 2);
  painter.rotate(-90);
  painter.drawText(0, metrics.ascent(), yTitle);
  painter.restore();
}

void DrawFrame(QPainter& painter, const AssayPlotLayout& l) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(
      QRectF(l.Frame.left(), l.Frame.top(), l.Frame.width() - 1, l.Frame.height() - 1));
}

void DrawCurve(QPainter& painter, const AssayPlotLayout& l, const core::AppState& fitted) {
  const assay::FittedCurve curve(fitted);
  painter.setPen(QPen(core::ToQColor(fitted.Settings.CurveColor), 2));
  QPolygonF run;
  const auto flush = [&] {
    if (run.size() >= 2) painter.drawPolyline(run);
    run.clear();
  };
  for (int px = l.Frame.left(); px <= l.Frame.right(); ++px) {
    const std::optional<double> y = assay::ResponseAt(curve, l.XAt(px));
    if (!y) {
      flush();
      continue;
    }
    run << QPointF(px, l.Row(*y));
  }
  flush();
}

std::optional<int> LimitColumn(const AssayPlotLayout& l, const std::optional<double>& x) {
  if (!x) return std::nullopt;
  const int px = l.Column(*x);
  if (px < l.Frame.left() || px > l.Frame.right()) return std::nullopt;
  return px;
}

void DrawLimitLines(QPainter& painter, const AssayPlotLayout& l, const assay::Acceptance& verdict) {
  painter.setPen(QPen(kLimitColor, 1.5, Qt::DashLine));
  for (const std::optional<double>& x : {verdict.Lloq, verdict.Uloq}) {
    if (const std::optional<int> px = LimitColumn(l, x)) {
      painter.drawLine(*px, l.Frame.top(), *px, l.Frame.bottom());
    }
  }
}

// The names stand above the frame, clear of the data, each centred on its line unless the two
// would touch, and within the picture.
void DrawLimitNames(QPainter& painter,
                    const AssayPlotLayout& l,
                    const assay::Acceptance& verdict,
                    int pictureWidth) {
  const QFontMetrics metrics = painter.fontMetrics();
  const QString lloqName = QStringLiteral("LLOQ"), uloqName = QStringLiteral("ULOQ");
  const std::optional<int> lloq = LimitColumn(l, verdict.Lloq);
  const std::optional<int> uloq = LimitColumn(l, verdict.Uloq);
  const int halves =
      (metrics.horizontalAdvance(lloqName) + metrics.horizontalAdvance(uloqName)) / 2 + 4;
  const bool apart = !lloq || !uloq || *uloq - *lloq > halves;
  const auto name = [&](const std::optional<int>& px, const QString& text, double shift) {
    if (!px) return;
    const int width = metrics.horizontalAdvance(text);
    const int x = std::clamp(*px - static_cast<int>(width * shift), 0, pictureWidth - width);
    painter.drawText(x, l.Frame.top() - 3 - metrics.descent(), text);
  };
  painter.setPen(kLimitColor);
  name(lloq, lloqName, apart ? 0.5 : 1.0);
  name(uloq, uloqName, apart ? 0.5 : 0.0);
}

void DrawStandards(QPainter& painter,
                   const AssayPlotLayout& l,
                   const core::AppState& fitted,
                   const assay::AssayResult& result) {
  const QColor color = core::ToQColor(fitted.Settings.PointColor);
  for (const assay::StandardLevel& level : result.Standards) {
    for (double response : level.Responses) {
      DrawStandardDot(painter, color, Failed(level), QPointF(l.Column(level.X), l.Row(response)));
    }
  }
}

// The lowest and the highest standard other than X = 0: where an open interval's bar ends.
std::pair<double, double> StandardsReach(const assay::AssayResult& result) {
  double low = NAN, high = NAN;
  for (const assay::StandardLevel& level : result.Standards) {
    if (level.X == 0) continue;
    if (std::isnan(low)) low = level.X;
    high = level.X;
  }
  return {low, high};
}

// The interval as a bar through the pixels' centres (so that the antialiased bar keeps its
// colour), with a cap at each closed end; an open end runs to the standards' end without one.
void DrawInterval(QPainter& painter,
                  const AssayPlotLayout& l,
                  const assay::CalibrationInterval& interval,
                  std::pair<double, double> reach,
                  double row,
                  const QPen& pen) {
  const double lowX = interval.Low.value_or(reach.first);
  const double highX = interval.High.value_or(reach.second);
  if (!std::isfinite(lowX) || !std::isfinite(highX)) return;
  const double low = l.Column(lowX) + 0.5, high = l.Column(highX) + 0.5;
  painter.setPen(pen);
  painter.drawLine(QPointF(low, row), QPointF(high, row));
  if (interval.Low) painter.drawLine(QPointF(low, row - kCapHalf), QPointF(low, row + kCapHalf));
  if (interval.High) {
    painter.drawLine(QPointF(high, row - kCapHalf), QPointF(high, row + kCapHalf));
  }
}

void DrawSample(QPainter& painter,
                const AssayPlotLayout& l,
                const assay::AssayResult& result,
                const SampleMark& mark,
                bool picked) {
  const assay::SampleResult& sample = result.Samples[static_cast<std::size_t>(mark.Sample)];
  const SampleMarker marker = MarkerOf(mark.Sample);
  if (sample.CurveConfidence) {
    DrawInterval(painter, l, *sample.CurveConfidence, StandardsReach(result), mark.Centre.y() + 0.5,
                 QPen(marker.Color, picked ? 3.5 : 2));
  }
  if (picked) {
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(mark.Centre), kMarkerRadius * kPickedScale + 4,
                        kMarkerRadius * kPickedScale + 4);
  }
  DrawMarker(painter, marker, mark.Centre, picked ? kMarkerRadius * kPickedScale : kMarkerRadius);
}

void DrawLabel(QPainter& painter, const QRect& box, const QString& text, bool picked) {
  const QFontMetrics metrics = painter.fontMetrics();
  if (picked) {
    painter.fillRect(box.adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 220));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
  }
  painter.setPen(QColor(0x20, 0x20, 0x20));
  painter.drawText(box.left() + 1, box.top() + metrics.ascent(), text);
  if (picked) painter.setFont(AssayPlotFont());
}

// The others first, so that the picked sample lies on top of them.
void DrawSamples(QPainter& painter,
                 const AssayPlotLayout& l,
                 const assay::AssayResult& result,
                 std::optional<int> picked) {
  const SampleMark* pickedMark = nullptr;
  for (const SampleMark& mark : l.Marks) {
    if (mark.Sample == picked) {
      pickedMark = &mark;
    } else {
      DrawSample(painter, l, result, mark, false);
    }
  }
  for (const SampleLabel& label : l.Labels) {
    if (label.Sample != picked) DrawLabel(painter, label.Box, label.Text, false);
  }
  if (pickedMark == nullptr) return;
  DrawSample(painter, l, result, *pickedMark, true);
  QFont bold = painter.font();
  bold.setBold(true);
  DrawLabel(painter, LabelBoxBeside(*pickedMark, l.Frame, QFontMetrics(bold)), pickedMark->Name,
            true);
}

}  // namespace

QFont AssayPlotFont() {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Microsoft YaHei"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(12);
  return font;
}

int AssayPlotLayout::Column(double x) const {
  const double from = LogX ? std::log10(XLow) : XLow;
  const double to = LogX ? std::log10(XHigh) : XHigh;
  const double at = LogX ? (x > 0 ? std::log10(x) : -HUGE_VAL) : x;
  return Clamped(Frame.left() + (at - from) / (to - from) * (Frame.right() - Frame.left()));
}

int AssayPlotLayout::Row(double y) const {
  return Clamped(Frame.bottom() - (y - YLow) / (YHigh - YLow) * (Frame.bottom() - Frame.top()));
}

double AssayPlotLayout::XAt(double column) const {
  const double share = (column - Frame.left()) / (Frame.right() - Frame.left());
  if (!LogX) return XLow + share * (XHigh - XLow);
  return std::pow(10.0, std::log10(XLow) + share * (std::log10(XHigh) - std::log10(XLow)));
}

AssayPlotLayout LayoutAssayPlot(const assay::AssayResult& result, QSize picture, int digits) {
  core::FaultFlagsKeeper keeper;
  const QFontMetrics metrics(AssayPlotFont());
  const PlotValues values = ValuesOf(result);
  const PlotAxis x = ScaleXAxis(values.Xs, digits);
  const PlotAxis y = ScaleYAxis(values.Ys, digits);
  AssayPlotLayout layout;
  layout.LogX = x.Log;
  layout.XLow = x.Low;
  layout.XHigh = x.High;
  layout.XTicks = x.Ticks;
  layout.YLow = y.Low;
  layout.YHigh = y.High;
  layout.YTicks = y.Ticks;
  PlaceFrame(layout, picture, metrics);
  PlaceSamples(layout, result, metrics, digits);
  return layout;
}

std::optional<int> SampleAt(const AssayPlotLayout& layout, QPoint point) {
  for (const SampleLabel& label : layout.Labels) {
    if (label.Box.contains(point)) return label.Sample;
  }
  std::optional<int> nearest;
  int best = kReach * kReach + 1;
  for (const SampleMark& mark : layout.Marks) {
    const QPoint d = mark.Centre - point;
    const int distance = d.x() * d.x() + d.y() * d.y();
    if (distance < best) {
      best = distance;
      nearest = mark.Sample;
    }
  }
  return nearest;
}

namespace {

// On a white ground already there.
void PaintPlot(QPainter& painter,
               const AssayPlotLayout& layout,
               const core::AppState& fitted,
               const assay::AssayResult& result,
               QSize picture,
               const QString& unit,
               std::optional<int> picked) {
  painter.setFont(AssayPlotFont());
  DrawGrid(painter, layout);
  DrawTicks(painter, layout);
  DrawTitles(painter, layout, fitted, unit);
  DrawLimitNames(painter, layout, result.Verdict, picture.width());
  // Inside the frame, nothing runs past it: bars, lines and markers at its edges are cut there.
  painter.save();
  painter.setClipRect(layout.Frame.adjusted(1, 1, -1, -1));
  DrawLimitLines(painter, layout, result.Verdict);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawCurve(painter, layout, fitted);
  DrawStandards(painter, layout, fitted, result);
  DrawSamples(painter, layout, result, picked);
  painter.restore();
  DrawFrame(painter, layout);
}

}  // namespace

QImage DrawAssayPlot(const core::AppState& fitted,
                     const assay::AssayResult& result,
                     QSize picture,
                     int digits,
                     const QString& unit,
                     std::optional<int> picked) {
  core::FaultFlagsKeeper keeper;
  QImage image(picture, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPlot(painter, LayoutAssayPlot(result, picture, digits), fitted, result, picture, unit,
            picked);
  return image;
}

void PaintAssayPlot(QPainter& painter,
                    const core::AppState& fitted,
                    const assay::AssayResult& result,
                    QSize picture,
                    int digits,
                    const QString& unit) {
  core::FaultFlagsKeeper keeper;
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), picture), Qt::white);
  const QFontMetrics metrics(AssayPlotFont());
  const int legendWidth =
      LegendColumnWidth(LegendEntries(result, {}, digits), metrics, picture.width());
  const QSize plot(picture.width() - legendWidth, picture.height());
  const AssayPlotLayout layout = LayoutAssayPlot(result, plot, digits);
  PaintPlot(painter, layout, fitted, result, plot, unit, std::nullopt);
  PaintLegendColumn(painter, layout.Entries,
                    QRect(plot.width(), layout.Frame.top(), legendWidth, layout.Frame.height()),
                    fitted);
  painter.restore();
}

QImage DrawStandingAssayPlot(const core::AppState& fitted,
                             const assay::AssayResult& result,
                             QSize picture,
                             int digits,
                             const QString& unit) {
  QImage image(picture, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintAssayPlot(painter, fitted, result, picture, digits, unit);
  return image;
}

}  // namespace workbench
