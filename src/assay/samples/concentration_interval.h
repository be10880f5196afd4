// The confidence interval of a concentration read off the curve, by the delta method in the
// space the fit sees: x = h(u, B) with f(x, B) = u, so dx/dB = -g / f' and dx/du = 1 / f'.
#pragma once

#include <optional>

#include "assay/assay_result.h"
#include "assay/fitted_curve.h"

namespace assay {

struct ConcentrationInterval {
  std::optional<Interval> Range;  // in the units X was entered in, before any dilution
  IntervalAbsence Absence = IntervalAbsence::None;
};

// Var(x) = (g^T s^2 V g + s^2 / (m w(u))) / f'(x)^2 with g = dF/dB and f' = dF/dx at the solution
// x, m the number of wells averaged, w(u) the weight at the mean response (formed from the
// response, or from x for the 1/X weights, as the fit formed its weights; 1 unweighted). The
// interval x -+ t(0.975, N - p) sqrt(Var), both ends taken back through the X transform. Only for
// a solution within the standards' range.
ConcentrationInterval ConcentrationConfidence(const FittedCurve& curve,
                                              const FitStatistics& stats,
                                              const Solution& reading,
                                              int wells);

}  // namespace assay
