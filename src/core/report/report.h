// The regression report of the current fit (the report command): the curve's title and equation,
// the parameters, r², and a table of every point with the mean and CV of its replicates, the
// fitted value and the residual, closed by the number of points and the residual sum of squares.
// Plain text laid out for a fixed-pitch font in which a Chinese character takes two columns.
#pragma once

#include <QString>

#include "core/app_state.h"

namespace core {

// The report with CR LF line breaks. Its table lists the points sorted (ascending by X, ties by
// Y), and r² and the residual sum of squares are summed in that order, on a copy: the state keeps
// its points as fitted, so that no output depends on whether the report was made before it. Where
// the curve cannot be evaluated at a point, its fitted value and residual show "------", and so do
// r² and the residual sum of squares; r² also shows dashes when all observed values are equal. A
// weighted fit names its weighting in a line after r², and a five-parameter fit that started from
// the four-parameter solution says so after that. Leaves the arithmetic fault flags as it found
// them.
QString RegressionReport(const AppState& state);

}  // namespace core
