#include "workbench/picture/plot_legend.h"

#include <algorithm>

#include "core/plot/tcolor.h"
#include "workbench/picture/plot_colors.h"
#include "workbench/picture/plot_markers.h"
#include "workbench/results/assay_words.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

constexpr int kSymbolWidth = 24;  // a symbol's room before its text
constexpr int kPadding = 6;
constexpr int kColumnGap = 8;  // between the plot and the column
constexpr double kMaxShare = 1.0 / 3;

int RowHeight(const QFontMetrics& metrics) { return metrics.height() + 4; }

bool AnyFailed(const assay::AssayResult& result) {
  return std::any_of(
      result.Standards.begin(), result.Standards.end(), [](const assay::StandardLevel& l) {
        return l.Outcome != assay::LevelOutcome::Passed && l.Outcome != assay::LevelOutcome::Anchor;
      });
}

// Why a sample is not drawn: the first flag that says so.
QString LegendText(const assay::SampleResult& sample, int digits) {
  const QString name = SampleName(sample, digits);
  if (sample.Concentration) return name;
  for (assay::SampleFlag flag :
       {assay::SampleFlag::BelowLloq, assay::SampleFlag::AboveUloq, assay::SampleFlag::NoReading,
        assay::SampleFlag::Ambiguous, assay::SampleFlag::NoSolution}) {
    if (std::find(sample.Flags.begin(), sample.Flags.end(), flag) != sample.Flags.end()) {
      return name + QStringLiteral(" (") + SampleFlagWord(flag) + u')';
    }
  }
  return name;
}

bool Named(int sample, const std::vector<SampleLabel>& named) {
  return std::any_of(named.begin(), named.end(),
                     [sample](const SampleLabel& label) { return label.Sample == sample; });
}

}  // namespace

QString SampleName(const assay::SampleResult& sample, int digits) {
  if (sample.Series < 0) return sample.Name;
  return sample.Name + QStringLiteral(" ×") +
         WrittenNumber(sample.Dilution, digits, Written::InText);
}

std::vector<LegendEntry> LegendEntries(const assay::AssayResult& result,
                                       const std::vector<SampleLabel>& named,
                                       int digits) {
  using Symbol = LegendEntry::Symbol;
  std::vector<LegendEntry> entries;
  if (!result.Standards.empty()) entries.push_back({Symbol::Standards, QStringLiteral("标准品")});
  if (AnyFailed(result))
    entries.push_back({Symbol::FailedStandards, QStringLiteral("不合格的标准品")});
  entries.push_back({Symbol::Curve, QStringLiteral("拟合曲线")});
  if (result.Verdict.Lloq || result.Verdict.Uloq)
    entries.push_back({Symbol::QuantitationLimits, QStringLiteral("LLOQ / ULOQ")});
  for (std::size_t i = 0; i < result.Samples.size(); ++i) {
    const int sample = static_cast<int>(i);
    if (!Named(sample, named))
      entries.push_back({Symbol::Sample, LegendText(result.Samples[i], digits), sample});
  }
  return entries;
}

void DrawLegendSymbol(QPainter& painter,
                      const LegendEntry& entry,
                      QPointF at,
                      const core::AppState& fitted) {
  using Symbol = LegendEntry::Symbol;
  painter.save();
  switch (entry.Kind) {
    case Symbol::Standards:
    case Symbol::FailedStandards:
      DrawStandardDot(painter, core::ToQColor(fitted.Settings.PointColor),
                      entry.Kind == Symbol::FailedStandards, at);
      break;
    case Symbol::Curve:
      painter.setPen(QPen(core::ToQColor(fitted.Settings.CurveColor), 2));
      painter.drawLine(at - QPointF(9, 0), at + QPointF(9, 0));
      break;
    case Symbol::QuantitationLimits:
      painter.setPen(QPen(kLimitColor, 1.5, Qt::DashLine));
      painter.drawLine(at - QPointF(0, 6), at + QPointF(0, 6));
      break;
    case Symbol::Sample:
      DrawMarker(painter, MarkerOf(entry.Sample), at, kMarkerRadius);
      break;
  }
  painter.restore();
}

int LegendColumnWidth(const std::vector<LegendEntry>& entries,
                      const QFontMetrics& metrics,
                      int pictureWidth) {
  int widest = 0;
  for (const LegendEntry& entry : entries)
    widest = std::max(widest, metrics.horizontalAdvance(entry.Text));
  const int wanted = kColumnGap + kSymbolWidth + widest + 2 * kPadding;
  return std::min(wanted, static_cast<int>(pictureWidth * kMaxShare));
}

void PaintLegendColumn(QPainter& painter,
                       const std::vector<LegendEntry>& entries,
                       const QRect& column,
                       const core::AppState& fitted) {
  const QFontMetrics metrics(painter.font());
  const int rowHeight = RowHeight(metrics);
  const QRect box = column.adjusted(kColumnGap, 0, 0, 0);
  const int rows = std::max(1, (box.height() - 2 * kPadding) / rowHeight);
  const int count = static_cast<int>(entries.size());
  const int shown = count > rows ? rows - 1 : count;
  const int textWidth = box.width() - kSymbolWidth - 2 * kPadding;
  const int used = (shown + (count > shown ? 1 : 0)) * rowHeight + 2 * kPadding;
  painter.save();
  painter.setPen(kGridColor.darker(120));
  painter.setBrush(Qt::white);
  painter.drawRect(
      QRectF(box.left(), box.top(), box.width() - 1, std::min(used, box.height()) - 1));
  painter.setRenderHint(QPainter::Antialiasing);
  int y = box.top() + kPadding;
  const auto text = [&](const QString& words) {
    painter.setPen(Qt::black);
    painter.drawText(box.left() + kPadding + kSymbolWidth,
                     y + (rowHeight - metrics.height()) / 2 + metrics.ascent(),
                     metrics.elidedText(words, Qt::ElideRight, textWidth));
  };
  for (int i = 0; i < shown; ++i) {
    const LegendEntry& entry = entries[static_cast<std::size_t>(i)];
    DrawLegendSymbol(painter, entry,
                     QPointF(box.left() + kPadding + kSymbolWidth / 2.0 - 2, y + rowHeight / 2.0),
                     fitted);
    text(entry.Text);
    y += rowHeight;
  }
  if (count > shown) text(QStringLiteral("… 另有 %1 项").arg(count - shown));
  painter.restore();
}

}  // namespace workbench
