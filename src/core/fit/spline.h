// The natural cubic spline through the replicate means of the data (curve code 100).
#pragma once

#include "core/app_state.h"

namespace core {

// Points whose X lies within this distance of a knot's first X are replicates of that knot.
inline constexpr double kKnotMergeDistance = 1e-7;

// Sorts the points 1..PointCount by X, merges replicates into SplineKnots (mean response) and
// fills SplineCoefs, one absolute-x cubic per interval, with zero curvature at both end knots.
// DataX, DataY and PointCount are left as they are, so the plot still shows every point.
// Throws numeric::ArithmeticFault when fewer than two knots remain (no interval to build) or
// when the coefficients overflow.
void BuildSpline(AppState& state);

}  // namespace core
