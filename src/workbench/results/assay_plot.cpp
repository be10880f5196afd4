#include "workbench/results/assay_plot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "assay/curve_response.h"
#include "assay/fitted_curve.h"
#include "assay/output/assay_texts.h"
#include "core/fault_flags_keeper.h"
#include "core/plot/axis_scale.h"
#include "core/plot/plot_layout.h"
#include "core/plot/tcolor.h"
#include "workbench/results/assay_words.h"

namespace workbench {

namespace {

constexpr int kMargin = 10;
constexpr int kTickLength = 5;
constexpr int kMinorTickLength = 3;
constexpr int kLabelGap = 4;
constexpr int kLabelSpacing = 8;       // at least this between two tick labels
constexpr int kMinorTickSpacing = 24;  // a decade narrower than this gets no minor ticks
constexpr int kStandardRadius = 4;
constexpr int kMarkerRadius = 5;
constexpr int kCapHalf = 4;  // an interval bar's end caps are twice this high
constexpr int kLegendGap = 14;
constexpr int kLegendPadding = 6;
constexpr int kLegendSymbol = 26;
constexpr double kMaxLegendShare = 0.35;  // of the picture's width

const QColor kSampleColors[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2),
    QColor(0x7f, 0x7f, 0x00), QColor(0x17, 0xbe, 0xcf),
};
constexpr MarkerShape kShapes[] = {
    MarkerShape::Square, MarkerShape::Diamond, MarkerShape::TriangleUp, MarkerShape::TriangleDown,
    MarkerShape::Star,   MarkerShape::Cross,   MarkerShape::Plus};
const QColor kLimitColor(0x30, 0x30, 0x30);
const QColor kGridColor(0xd8, 0xd8, 0xd8);
const QColor kMinorGridColor(0xee, 0xee, 0xee);

// The values the picture shows: every standard well, every sample with a concentration.
struct PlotValues {
  core::TVector Xs{0.0}, Ys{0.0};  // from index 1, as AutoScaleAxis reads them
};

PlotValues ValuesOf(const assay::AssayResult& result) {
  PlotValues values;
  for (const assay::StandardLevel& level : result.Standards) {
    values.Xs.push_back(level.X);
    for (double response : level.Responses) values.Ys.push_back(response);
  }
  for (const assay::SampleResult& sample : result.Samples) {
    if (!sample.Concentration || !sample.MeanResponse || !std::isfinite(*sample.MeanResponse)) {
      continue;
    }
    values.Xs.push_back(*sample.Concentration);
    values.Ys.push_back(*sample.MeanResponse);
  }
  return values;
}

bool AllPositive(const core::TVector& values) {
  if (values.size() < 2) return false;
  return std::all_of(values.begin() + 1, values.end(),
                     [](double v) { return std::isfinite(v) && v > 0; });
}

int Count(const core::TVector& values) { return static_cast<int>(values.size()) - 1; }

// Ticks start, start + step, ..., end; a tick within rounding of zero is zero.
std::vector<PlotTick> LinearTicks(double start, double end, double step) {
  std::vector<PlotTick> ticks;
  const int n = static_cast<int>(std::lround((end - start) / step));
  for (int i = 0; i <= n; ++i) {
    double v = start + i * step;
    if (std::fabs(v) < step * 1e-9) v = 0;
    ticks.push_back({v, 0, true, assay::ShortNumber(v)});
  }
  return ticks;
}

// The decades lo..hi with their labels, and 2..9 times each decade but the last.
std::vector<PlotTick> LogTicks(int lo, int hi) {
  std::vector<PlotTick> ticks;
  for (int k = lo; k <= hi; ++k) {
    const double decade = std::pow(10.0, k);
    ticks.push_back({decade, 0, true, assay::ShortNumber(decade)});
    if (k == hi) break;
    for (int m = 2; m <= 9; ++m) ticks.push_back({m * decade, 0, false, QString()});
  }
  return ticks;
}

// Labels that would touch their neighbour are dropped, from the first on.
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

bool AnyFailed(const assay::AssayResult& result) {
  return std::any_of(
      result.Standards.begin(), result.Standards.end(), [](const assay::StandardLevel& l) {
        return l.Outcome != assay::LevelOutcome::Passed && l.Outcome != assay::LevelOutcome::Anchor;
      });
}

QString SampleLegendText(const assay::SampleResult& sample) {
  // The dilutions of a series are told apart by their factor.
  const QString name =
      sample.Series < 0 ? sample.Name
                        : sample.Name + QStringLiteral(" ×") + assay::ShortNumber(sample.Dilution);
  if (sample.Concentration) return name;
  // Why it is not drawn: the first flag that says so.
  for (assay::SampleFlag flag :
       {assay::SampleFlag::BelowLloq, assay::SampleFlag::AboveUloq, assay::SampleFlag::NoReading,
        assay::SampleFlag::Ambiguous, assay::SampleFlag::NoSolution}) {
    if (std::find(sample.Flags.begin(), sample.Flags.end(), flag) != sample.Flags.end()) {
      return name + QStringLiteral(" (") + SampleFlagWord(flag) + u')';
    }
  }
  return name;
}

LegendEntry Entry(LegendEntry::Symbol kind, const QString& text, int sample = -1) {
  LegendEntry entry;
  entry.Kind = kind;
  entry.Text = text;
  entry.Sample = sample;
  return entry;
}

std::vector<LegendEntry> LegendEntries(const assay::AssayResult& result) {
  using Symbol = LegendEntry::Symbol;
  std::vector<LegendEntry> entries;
  if (!result.Standards.empty())
    entries.push_back(Entry(Symbol::Standards, QStringLiteral("标准品")));
  if (AnyFailed(result)) {
    entries.push_back(Entry(Symbol::FailedStandards, QStringLiteral("不合格的标准品")));
  }
  entries.push_back(Entry(Symbol::Curve, QStringLiteral("拟合曲线")));
  if (result.Verdict.Lloq || result.Verdict.Uloq) {
    entries.push_back(Entry(Symbol::QuantitationLimits, QStringLiteral("LLOQ / ULOQ")));
  }
  for (std::size_t i = 0; i < result.Samples.size(); ++i) {
    entries.push_back(
        Entry(Symbol::Sample, SampleLegendText(result.Samples[i]), static_cast<int>(i)));
  }
  return entries;
}

int RowHeight(const QFontMetrics& metrics) {
  return std::max(metrics.height(), 2 * kMarkerRadius + 2) + 4;
}

int LegendWidth(const std::vector<LegendEntry>& entries,
                const QFontMetrics& metrics,
                QSize picture) {
  int widest = 0;
  for (const LegendEntry& entry : entries) {
    widest = std::max(widest, metrics.horizontalAdvance(entry.Text));
  }
  const int wanted = widest + kLegendSymbol + 2 * kLegendPadding;
  return std::min(wanted, static_cast<int>(picture.width() * kMaxLegendShare));
}

// The entries that fit the legend's height, the last of them saying how many samples are left
// out; each placed in its row and elided to the legend's width.
void PlaceLegend(AssayPlotLayout& layout,
                 std::vector<LegendEntry> entries,
                 const QFontMetrics& metrics,
                 int left,
                 int width) {
  const int rowHeight = RowHeight(metrics);
  const int rows = std::max(1, (layout.Frame.height() - 2 * kLegendPadding) / rowHeight);
  if (static_cast<int>(entries.size()) > rows) {
    const int shown = rows - 1;
    const int more = static_cast<int>(entries.size()) - shown;
    entries.resize(shown);
    entries.push_back(Entry(LegendEntry::Symbol::More, QStringLiteral("… 另有 %1 项").arg(more)));
  }
  const int textWidth = width - kLegendSymbol - 2 * kLegendPadding;
  int y = layout.Frame.top() + kLegendPadding;
  for (LegendEntry& entry : entries) {
    entry.Text = metrics.elidedText(entry.Text, Qt::ElideRight, textWidth);
    entry.Box = QRect(left + kLegendPadding, y, width - 2 * kLegendPadding, rowHeight);
    y += rowHeight;
  }
  layout.Legend = QRect(left, layout.Frame.top(), width, y - layout.Frame.top() + kLegendPadding);
  layout.Entries = std::move(entries);
}

int Clamped(double pixel) {
  const double limit = core::kPixelLimit;
  return static_cast<int>(std::lround(std::clamp(pixel, -limit, limit)));
}

// --- Painting ---

void DrawMarker(QPainter& painter, const SampleMarker& marker, QPointF at, double r) {
  painter.save();
  painter.setPen(QPen(marker.Color.darker(140), 1));
  painter.setBrush(marker.Color);
  QPolygonF shape;
  switch (marker.Shape) {
    case MarkerShape::Square:
      painter.drawRect(QRectF(at.x() - r + 1, at.y() - r + 1, 2 * r - 2, 2 * r - 2));
      break;
    case MarkerShape::Diamond:
      shape << at + QPointF(0, -r) << at + QPointF(r, 0) << at + QPointF(0, r)
            << at + QPointF(-r, 0);
      break;
    case MarkerShape::TriangleUp:
      shape << at + QPointF(0, -r) << at + QPointF(r, r * 0.8) << at + QPointF(-r, r * 0.8);
      break;
    case MarkerShape::TriangleDown:
      shape << at + QPointF(0, r) << at + QPointF(r, -r * 0.8) << at + QPointF(-r, -r * 0.8);
      break;
    case MarkerShape::Star:
      for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double reach = i % 2 == 0 ? r + 1 : r * 0.45;
        shape << at + QPointF(reach * std::cos(angle), reach * std::sin(angle));
      }
      break;
    case MarkerShape::Cross:
    case MarkerShape::Plus: {
      painter.setPen(QPen(marker.Color, 2.5));
      const bool cross = marker.Shape == MarkerShape::Cross;
      const double d = cross ? r * 0.8 : r;
      painter.drawLine(at + QPointF(-d, cross ? -d : 0), at + QPointF(d, cross ? d : 0));
      painter.drawLine(at + QPointF(cross ? -d : 0, cross ? d : -d),
                       at + QPointF(cross ? d : 0, cross ? -d : d));
      break;
    }
  }
  if (!shape.isEmpty()) painter.drawPolygon(shape);
  painter.restore();
}

void DrawAxes(QPainter& painter, const AssayPlotLayout& l, const core::AppState& fitted) {
  const QFontMetrics metrics = painter.fontMetrics();
  for (const PlotTick& tick : l.XTicks) {
    painter.setPen(tick.Major ? kGridColor : kMinorGridColor);
    painter.drawLine(tick.Pixel, l.Frame.top(), tick.Pixel, l.Frame.bottom());
  }
  for (const PlotTick& tick : l.YTicks) {
    painter.setPen(kGridColor);
    painter.drawLine(l.Frame.left(), tick.Pixel, l.Frame.right(), tick.Pixel);
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(
      QRectF(l.Frame.left(), l.Frame.top(), l.Frame.width() - 1, l.Frame.height() - 1));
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
  QString xTitle = fitted.Inputs.XTitle;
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

void DrawCurve(QPainter& painter, const AssayPlotLayout& l, const core::AppState& fitted) {
  const assay::FittedCurve curve(fitted);
  painter.save();
  painter.setClipRect(l.Frame);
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
  painter.restore();
}

// The lines run the frame's height; their names stand above the frame, clear of the data, each
// centred on its line unless the two would touch.
void DrawLimits(QPainter& painter, const AssayPlotLayout& l, const assay::Acceptance& verdict) {
  const QFontMetrics metrics = painter.fontMetrics();
  const QString lloqName = QStringLiteral("LLOQ"), uloqName = QStringLiteral("ULOQ");
  const auto column = [&l](const std::optional<double>& x) -> std::optional<int> {
    if (!x) return std::nullopt;
    const int px = l.Column(*x);
    if (px < l.Frame.left() || px > l.Frame.right()) return std::nullopt;
    return px;
  };
  const std::optional<int> lloq = column(verdict.Lloq), uloq = column(verdict.Uloq);
  const int halves =
      (metrics.horizontalAdvance(lloqName) + metrics.horizontalAdvance(uloqName)) / 2 + 4;
  const bool apart = !lloq || !uloq || *uloq - *lloq > halves;
  const auto line = [&](const std::optional<int>& px, const QString& name, double shift) {
    if (!px) return;
    painter.setPen(QPen(kLimitColor, 1.5, Qt::DashLine));
    painter.drawLine(*px, l.Frame.top(), *px, l.Frame.bottom());
    painter.setPen(kLimitColor);
    const int width = metrics.horizontalAdvance(name);
    const int x = std::min(*px - static_cast<int>(width * shift),
                           l.Frame.right() + kLegendGap / 2 - width);  // clear of the legend
    painter.drawText(x, l.Frame.top() - 3 - metrics.descent(), name);
  };
  line(lloq, lloqName, apart ? 0.5 : 1.0);
  line(uloq, uloqName, apart ? 0.5 : 0.0);
}

void DrawStandards(QPainter& painter,
                   const AssayPlotLayout& l,
                   const core::AppState& fitted,
                   const assay::AssayResult& result) {
  const QColor color = core::ToQColor(fitted.Settings.PointColor);
  for (const assay::StandardLevel& level : result.Standards) {
    const bool failed = level.Outcome != assay::LevelOutcome::Passed &&
                        level.Outcome != assay::LevelOutcome::Anchor;
    painter.setPen(QPen(color, failed ? 1.5 : 1));
    painter.setBrush(failed ? QBrush(Qt::white) : QBrush(color));
    for (double response : level.Responses) {
      painter.drawEllipse(QPointF(l.Column(level.X), l.Row(response)), kStandardRadius,
                          kStandardRadius);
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
                  const QColor& color) {
  const double lowX = interval.Low.value_or(reach.first);
  const double highX = interval.High.value_or(reach.second);
  if (!std::isfinite(lowX) || !std::isfinite(highX)) return;
  const double low = l.Column(lowX) + 0.5, high = l.Column(highX) + 0.5;
  painter.setPen(QPen(color, 2));
  painter.drawLine(QPointF(low, row), QPointF(high, row));
  if (interval.Low) painter.drawLine(QPointF(low, row - kCapHalf), QPointF(low, row + kCapHalf));
  if (interval.High) {
    painter.drawLine(QPointF(high, row - kCapHalf), QPointF(high, row + kCapHalf));
  }
}

void DrawSamples(QPainter& painter, const AssayPlotLayout& l, const assay::AssayResult& result) {
  const std::pair<double, double> reach = StandardsReach(result);
  for (std::size_t i = 0; i < result.Samples.size(); ++i) {
    const assay::SampleResult& sample = result.Samples[i];
    if (!sample.Concentration || !sample.MeanResponse) continue;
    const SampleMarker marker = MarkerOf(static_cast<int>(i));
    const int y = l.Row(*sample.MeanResponse);
    if (sample.CurveConfidence) {
      DrawInterval(painter, l, *sample.CurveConfidence, reach, y + 0.5, marker.Color);
    }
    DrawMarker(painter, marker, QPointF(l.Column(*sample.Concentration), y), kMarkerRadius);
  }
}

void DrawLegend(QPainter& painter, const AssayPlotLayout& l, const core::AppState& fitted) {
  if (l.Legend.isEmpty()) return;
  using Symbol = LegendEntry::Symbol;
  const QFontMetrics metrics = painter.fontMetrics();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(kGridColor.darker(120));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(l.Legend).adjusted(0, 0, -1, -1));
  painter.restore();
  const QColor points = core::ToQColor(fitted.Settings.PointColor);
  for (const LegendEntry& entry : l.Entries) {
    const QPointF symbol(entry.Box.left() + kLegendSymbol / 2.0 - 2, entry.Box.center().y());
    switch (entry.Kind) {
      case Symbol::Standards:
      case Symbol::FailedStandards: {
        const bool failed = entry.Kind == Symbol::FailedStandards;
        painter.setPen(QPen(points, failed ? 1.5 : 1));
        painter.setBrush(failed ? QBrush(Qt::white) : QBrush(points));
        painter.drawEllipse(symbol, kStandardRadius, kStandardRadius);
        break;
      }
      case Symbol::Curve:
        painter.setPen(QPen(core::ToQColor(fitted.Settings.CurveColor), 2));
        painter.drawLine(symbol - QPointF(9, 0), symbol + QPointF(9, 0));
        break;
      case Symbol::QuantitationLimits:
        painter.setPen(QPen(kLimitColor, 1.5, Qt::DashLine));
        painter.drawLine(symbol - QPointF(0, 6), symbol + QPointF(0, 6));
        break;
      case Symbol::Sample:
        DrawMarker(painter, MarkerOf(entry.Sample), symbol, kMarkerRadius);
        break;
      case Symbol::More:
        break;
    }
    painter.setPen(Qt::black);
    painter.drawText(entry.Box.left() + kLegendSymbol,
                     entry.Box.center().y() - metrics.height() / 2 + metrics.ascent(), entry.Text);
  }
}

}  // namespace

SampleMarker MarkerOf(int sample) {
  constexpr int kColorCount = static_cast<int>(std::size(kSampleColors));
  constexpr int kShapeCount = static_cast<int>(std::size(kShapes));
  return {kShapes[sample % kShapeCount], kSampleColors[sample % kColorCount]};
}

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

AssayPlotLayout LayoutAssayPlot(const assay::AssayResult& result, QSize picture) {
  core::FaultFlagsKeeper keeper;
  const QFontMetrics metrics(AssayPlotFont());
  const PlotValues values = ValuesOf(result);
  AssayPlotLayout layout;
  double yStep = 1;
  core::AutoScaleAxis(values.Ys, Count(values.Ys), layout.YLow, layout.YHigh, yStep);
  layout.YTicks = LinearTicks(layout.YLow, layout.YHigh, yStep);
  layout.LogX = AllPositive(values.Xs);
  if (layout.LogX) {
    const auto [low, high] = std::minmax_element(values.Xs.begin() + 1, values.Xs.end());
    int lo = static_cast<int>(std::floor(std::log10(*low)));
    int hi = static_cast<int>(std::ceil(std::log10(*high)));
    if (lo == hi) --lo, ++hi;
    layout.XLow = std::pow(10.0, lo);
    layout.XHigh = std::pow(10.0, hi);
    layout.XTicks = LogTicks(lo, hi);
  } else {
    double xStep = 1;
    core::AutoScaleAxis(values.Xs, Count(values.Xs), layout.XLow, layout.XHigh, xStep);
    layout.XTicks = LinearTicks(layout.XLow, layout.XHigh, xStep);
  }

  std::vector<LegendEntry> entries = LegendEntries(result);
  const int legendWidth = LegendWidth(entries, metrics, picture);
  const int lastLabelHalf = metrics.horizontalAdvance(layout.XTicks.back().Label) / 2;
  const int left =
      kMargin + metrics.height() + kLabelGap + WidestLabel(layout.YTicks, metrics) + kLabelGap;
  const int right = picture.width() - kMargin - legendWidth - kLegendGap -
                    std::max(0, lastLabelHalf - kLegendGap / 2);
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
  PlaceLegend(layout, std::move(entries), metrics, picture.width() - kMargin - legendWidth,
              legendWidth);
  return layout;
}

QImage DrawAssayPlot(const core::AppState& fitted,
                     const assay::AssayResult& result,
                     QSize picture) {
  core::FaultFlagsKeeper keeper;
  QImage image(picture, QImage::Format_RGB32);
  image.fill(Qt::white);
  const AssayPlotLayout layout = LayoutAssayPlot(result, picture);
  QPainter painter(&image);
  painter.setFont(AssayPlotFont());
  DrawAxes(painter, layout, fitted);
  DrawLimits(painter, layout, result.Verdict);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawCurve(painter, layout, fitted);
  DrawStandards(painter, layout, fitted, result);
  DrawSamples(painter, layout, result);
  DrawLegend(painter, layout, fitted);
  return image;
}

}  // namespace workbench
