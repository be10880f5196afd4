// The logit-log straight line (curve code 101): a line through (lg X, ln(p / (1 - p))), p the
// response divided by the mean response at zero concentration.
#pragma once

#include "core/app_state.h"
#include "core/message_boxes.h"

namespace core {

// Points with |X| <= this are the zero-concentration points.
inline constexpr double kZeroDose = 1e-7;

// Sets ZeroDoseMean and Params (a in [0], b in [1]) and rewrites DataX, DataY and PointCount in
// place with the linearised points, zero points removed. Without a zero point, or with a zero
// point mean of 0, shows its error box and returns false. A kept response outside
// 0 < Y < ZeroDoseMean, a kept X that is not positive or fewer than two kept points throw
// numeric::ArithmeticFault. With weights (over the points 1..PointCount; empty for the unweighted
// line) the line is the weighted one, and the weights are compacted with the points: the zero
// points' weights go, the kept ones stay at their points' new indices.
bool FitLogitLog(AppState& state, MessageBoxes& boxes, TVector& weights);
bool FitLogitLog(AppState& state, MessageBoxes& boxes);

}  // namespace core
