#include "assay/samples/range_side.h"

#include <algorithm>

#include "assay/curve_response.h"

namespace assay {

CurveEnds CurveEndResponses(const FittedCurve& curve) {
  std::optional<double> lowest, highest;
  for (const core::EnteredPoint& point : curve.State().EnteredPoints) {
    if (point.X == 0) continue;
    lowest = std::min(lowest.value_or(point.X), point.X);
    highest = std::max(highest.value_or(point.X), point.X);
  }
  if (!lowest) return {};
  return {ResponseAt(curve, *lowest), ResponseAt(curve, *highest)};
}

RangeSide SideOf(double response, const CurveEnds& ends) {
  if (!ends.AtLowest || !ends.AtHighest || *ends.AtLowest == *ends.AtHighest) {
    return RangeSide::None;
  }
  const bool rising = *ends.AtHighest > *ends.AtLowest;
  if (rising ? response > *ends.AtHighest : response < *ends.AtHighest) return RangeSide::High;
  if (rising ? response < *ends.AtLowest : response > *ends.AtLowest) return RangeSide::Low;
  return RangeSide::None;
}

RangeSide HighResponseSide(const CurveEnds& ends) {
  if (!ends.AtLowest || !ends.AtHighest || *ends.AtLowest == *ends.AtHighest) {
    return RangeSide::None;
  }
  return *ends.AtHighest > *ends.AtLowest ? RangeSide::High : RangeSide::Low;
}

}  // namespace assay
