// The results window's picture, in the units the table was entered in: the standard curve and
// the standards' wells (a level that failed drawn hollow), the LLOQ and the ULOQ as dashed
// vertical lines, each sample as a marker of its own at (concentration on the curve, mean
// response) with its 95 % interval as a horizontal bar and its name beside it where there is
// room (sample_labels.h); everything drawn is held within the plot's frame, whose axes leave room
// at an end where a value lies (plot_axes.h). The legend stands beside the picture
// (plot_legend.h): it lists the samples the picture does not name. A sample picked in the results
// table stands out: a larger marker in a ring, a thicker bar, its name beside it. A picture that
// stands alone (a file, a copy, a page of the report) carries the legend in a column at its
// right. Painted onto a QImage or any painter, so that it is drawn and tested without a display;
// the geometry is kept apart from the painting.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "core/app_state.h"
#include "workbench/picture/plot_axes.h"
#include "workbench/picture/plot_legend.h"
#include "workbench/picture/plot_markers.h"
#include "workbench/picture/sample_labels.h"

namespace workbench {

struct AssayPlotLayout {
  QRect Frame;  // the plot area
  bool LogX = false;
  double XLow = 0, XHigh = 1;  // the values at the frame's left and right edge
  double YLow = 0, YHigh = 1;  // at its bottom and top
  std::vector<PlotTick> XTicks, YTicks;
  std::vector<SampleMark> Marks;    // the samples drawn, in the result's order
  std::vector<SampleLabel> Labels;  // those named beside their markers
  std::vector<LegendEntry> Entries;

  // The pixel of a value, held within core::kPixelLimit of the picture.
  int Column(double x) const;
  int Row(double y) const;
  // The value at a pixel column.
  double XAt(double column) const;
};

// The picture's font: a face with Chinese glyphs.
QFont AssayPlotFont();

// Numbers (ticks, dilutions) with `digits` significant digits (results/shown_numbers.h).
AssayPlotLayout LayoutAssayPlot(const assay::AssayResult& result, QSize picture, int digits);

// The sample under `point`: its name, or the nearest marker within reach of it.
std::optional<int> SampleAt(const AssayPlotLayout& layout, QPoint point);

// The window's picture, its legend beside it. fitted is the state the result was evaluated from:
// its curve and its colours; unit, when not empty, follows the X axis's title; `picked` the
// sample that stands out.
QImage DrawAssayPlot(const core::AppState& fitted,
                     const assay::AssayResult& result,
                     QSize picture,
                     int digits,
                     const QString& unit = {},
                     std::optional<int> picked = std::nullopt);
// The picture standing alone, its legend in a column at its right, onto any painter (a picture
// in SVG or PDF, a page of the report) in its logical coordinates from (0, 0) to picture; the
// painter's state is left as it was.
void PaintAssayPlot(QPainter& painter,
                    const core::AppState& fitted,
                    const assay::AssayResult& result,
                    QSize picture,
                    int digits,
                    const QString& unit = {});
// The same as an image (a PNG, a copy).
QImage DrawStandingAssayPlot(const core::AppState& fitted,
                             const assay::AssayResult& result,
                             QSize picture,
                             int digits,
                             const QString& unit = {});

}  // namespace workbench
