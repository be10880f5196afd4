// The picture of the curve view: white background, framed plot area with tick labels and
// optional dotted grid lines, the axis titles, the data points as filled circles and the fitted
// curve, in the transformed units of the fit. A tick label that would collide with another or
// with a title is left out; its tick keeps its grid line.
#pragma once

#include <QImage>
#include <QSize>

#include "core/app_state.h"
#include "core/plot/plot_layout.h"

namespace core {

// Paints the whole picture anew. Scales the axes first (ScalePlotAxes), so automatic ranges end
// up in state.Settings. Never raises an arithmetic fault and leaves the fault flags as it found
// them: values that cannot be placed are left out, and the curve ends where CurveValue fails.
PlotLayout DrawCurve(AppState& state, QImage& picture);

// The same onto a new picture of the given size.
QImage DrawCurve(AppState& state, QSize size = kPictureSize);

}  // namespace core
