// The legend beside the results picture: what its symbols mean (standards, failed standards, the
// curve, LLOQ/ULOQ) and the samples the picture does not name beside a marker, each with its
// marker, a sample without a concentration with the reason it is not drawn. The window lists it
// beside the picture; a picture standing alone carries it in a column of its own.
#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

#include "assay/assay_result.h"
#include "core/app_state.h"
#include "workbench/picture/sample_labels.h"

namespace workbench {

struct LegendEntry {
  enum class Symbol { Standards, FailedStandards, Curve, QuantitationLimits, Sample };
  Symbol Kind = Symbol::Standards;
  QString Text;
  int Sample = -1;  // index into the result's samples for Kind Sample
};

// A sample as the picture names it: the dilutions of a series told apart by their factor
// (written with `digits` significant digits, results/shown_numbers.h).
QString SampleName(const assay::SampleResult& sample, int digits);

std::vector<LegendEntry> LegendEntries(const assay::AssayResult& result,
                                       const std::vector<SampleLabel>& named,
                                       int digits);

// The entry's symbol centred at `at`, in the colours of the fitted state's settings.
void DrawLegendSymbol(QPainter& painter,
                      const LegendEntry& entry,
                      QPointF at,
                      const core::AppState& fitted);

// The column's width for these entries: the widest text beside its symbol, at most a third of
// the picture's width (longer texts are cut short with "…").
int LegendColumnWidth(const std::vector<LegendEntry>& entries,
                      const QFontMetrics& metrics,
                      int pictureWidth);

// The entries in rows within `column`, framed; those beyond its height counted in the last row.
void PaintLegendColumn(QPainter& painter,
                       const std::vector<LegendEntry>& entries,
                       const QRect& column,
                       const core::AppState& fitted);

}  // namespace workbench
