// Geometry of the curve plot: the axis ranges in force for a drawing, the plot area left between
// the tick labels, and the pixel positions of values. Kept apart from the painting so that the
// layout rules can be checked without looking at pixels.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <vector>

#include "core/app_state.h"

namespace core {

// The picture of the curve view: Image1 fills its panel.
inline constexpr QSize kPictureSize{429, 405};

// Pixel positions are held within this distance of the picture so that values far off the axes
// stay representable; anything this far out is off the picture anyway.
inline constexpr int kPixelLimit = 100000;

struct PlotLayout {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;  // the framed plot area
  int XTicks = 0, YTicks = 0;  // nX, nY: ticks 0..nX and 0..nY, each one step apart
  // Filled in by the drawing: the boxes of the tick labels drawn, in tick order (labels that
  // would collide are left out, see VisibleTickLabels).
  std::vector<QRect> XLabelBoxes, YLabelBoxes;
};

// The canvas font in its normal style; the titles use it in bold.
QFont PlotFont();

// Sets the ranges a drawing uses: the automatic ranges of the data when asked for, and also in
// place of a manual range that cannot be drawn (start not below end, step not positive, not
// finite, or too many ticks). The ranges are stored in the settings, where the graph properties
// dialog shows them.
void ScalePlotAxes(AppState& state);

// The plot area for a picture of the given size, from the widths of the tick labels in the normal
// font: Left after the widest Y label, Right before the last X label.
PlotLayout LayoutPlot(const AppState& state, QSize picture);

// Pixel column and row of a data value (x, y) within the plot area, cut toward zero.
int PixelColumn(const PlotLayout& layout, const Preferences& settings, double x);
int PixelRow(const PlotLayout& layout, const Preferences& settings, double y);

// Pixel column of X tick t and pixel row of Y tick u.
int TickColumn(const PlotLayout& layout, const Preferences& settings, int t);
int TickRow(const PlotLayout& layout, const Preferences& settings, int u);

}  // namespace core
