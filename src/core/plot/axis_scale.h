// Axis ranges of the curve plot: the automatic rounding rule and the check that decides whether a
// range (automatic or typed into the graph properties dialog) can be drawn at all.
#pragma once

#include "numeric/matrices.h"

namespace core {

// More intervals than this cannot be told apart on the picture; such a range is not drawn as set.
inline constexpr double kMaxAxisIntervals = 1000;

// The automatic range of one axis over values[1..count]: ticks on multiples of a power of ten,
// halved or divided by five when there would be fewer than four intervals; start at or below the
// smallest value, end at or above the largest. Values all equal are scaled as if they spread
// from v - |v| to v + |v| (-1 to 1 for zero); values that are not finite, or whose range
// overflows, and an empty list, give 0 to 1 in steps of 0.2. Always returns a usable range.
void AutoScaleAxis(
    const numeric::TVector& values, int count, double& start, double& end, double& step);

// What keeps a range from being drawn, tested in this order.
enum class AxisRangeFault {
  None,
  NotFinite,         // start, end or step is infinite or not a number
  StartNotBelowEnd,  // end <= start
  StepNotPositive,   // step <= 0
  TooManyIntervals,  // (end - start) / step above kMaxAxisIntervals, or overflowing
};

AxisRangeFault CheckAxisRange(double start, double end, double step);

// True when the range can be drawn: finite, end > start, step > 0 and at most kMaxAxisIntervals
// intervals.
bool AxisRangeUsable(double start, double end, double step);

}  // namespace core
