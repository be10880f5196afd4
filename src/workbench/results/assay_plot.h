// The results window's picture, in the units the table was entered in: the standard curve and
// the standards' wells (a level that failed drawn hollow), the LLOQ and the ULOQ as dashed
// vertical lines, each sample as a marker of its own at (concentration on the curve, mean
// response) with its 95 % interval as a horizontal bar, and a legend on the right. The X axis is
// logarithmic (ticks at the decades, minor ticks between) when every concentration shown is
// positive. Painted onto a QImage (or any painter), so that it is drawn and tested without a
// display; the geometry is kept apart from the painting.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "assay/assay_result.h"
#include "core/app_state.h"

namespace workbench {

struct PlotTick {
  double Value = 0;
  int Pixel = 0;  // column of an X tick, row of a Y tick
  bool Major = true;
  QString Label;  // empty for minor ticks and for majors left unlabelled for want of room
};

enum class MarkerShape { Square, Diamond, TriangleUp, TriangleDown, Star, Cross, Plus };

struct SampleMarker {
  MarkerShape Shape = MarkerShape::Square;
  QColor Color;
};

// Sample i's marker: 7 shapes and 8 colours (none of them the standards' red) in turn, so that no
// two of the first 56 samples look alike.
SampleMarker MarkerOf(int sample);

struct LegendEntry {
  enum class Symbol { Standards, FailedStandards, Curve, QuantitationLimits, Sample, More };
  Symbol Kind = Symbol::Standards;
  QString Text;     // elided to the legend's width
  int Sample = -1;  // index into the result's samples for Kind Sample
  QRect Box;        // the entry's row within the picture
};

struct AssayPlotLayout {
  QRect Frame;  // the plot area
  bool LogX = false;
  double XLow = 0, XHigh = 1;  // the values at the frame's left and right edge
  double YLow = 0, YHigh = 1;  // at its bottom and top
  std::vector<PlotTick> XTicks, YTicks;
  QRect Legend;  // empty when there is nothing to list
  std::vector<LegendEntry> Entries;

  // The pixel of a value, held within core::kPixelLimit of the picture.
  int Column(double x) const;
  int Row(double y) const;
  // The value at a pixel column.
  double XAt(double column) const;
};

// The picture's font: a face with Chinese glyphs.
QFont AssayPlotFont();

AssayPlotLayout LayoutAssayPlot(const assay::AssayResult& result, QSize picture);

// fitted is the state the result was evaluated from: its curve and its colours; unit, when not
// empty, follows the X axis's title.
QImage DrawAssayPlot(const core::AppState& fitted,
                     const assay::AssayResult& result,
                     QSize picture,
                     const QString& unit = {});
// The same onto any painter (a picture in SVG or PDF, a page of the report), in its logical
// coordinates from (0, 0) to picture; the painter's state is left as it was.
void PaintAssayPlot(QPainter& painter,
                    const core::AppState& fitted,
                    const assay::AssayResult& result,
                    QSize picture,
                    const QString& unit = {});

}  // namespace workbench
