// The calibration interval of a concentration read off the curve: the set of x (as the fit sees
// X) where the curve's 95 % prediction band for the mean of m new wells holds the mean response
// u,
//   |f(x) - u| <= t(0.975, N - p) sqrt(g(x)^T s^2 V g(x) + s^2 / (m w(x))),
// with g = dF/dB, s^2 V the parameters' covariance at the reported parameters, s^2 the weighted
// residual variance and w(x) the weight of a new response at x (1 unweighted; 1/f or 1/f^2 for
// the 1/Y weights, formed from the response as the fit's weights are; 1/x or 1/x^2 for the 1/X
// weights). Each end is the first x, going out from the solution towards that end of the
// standards' range (without the X = 0 levels), where the band lets go of u; where it holds u
// up to the range's end the interval is open on that side: it lies beyond the standards. Both
// ends are taken back through the X transform, so the interval is asymmetric where the curve
// bends and never leaves the standards' range.
#pragma once

#include <optional>

#include "assay/assay_result.h"
#include "assay/fitted_curve.h"
#include "assay/samples/root_choice.h"

namespace assay {

struct ConcentrationInterval {
  std::optional<CalibrationInterval> Range;  // in the units X was entered in, before any dilution
  IntervalAbsence Absence = IntervalAbsence::None;
};

// What the intervals of one curve's samples share, formed once for the curve: the standards'
// range as the fit sees X (without the X = 0 levels), and whether a decreasing X transform (the
// reciprocal) turns it round.
struct BandRange {
  XRange Range;
  bool Reversed = false;
};
BandRange BandRangeOf(const core::AppState& fitted);

// For a solved reading of the mean of `wells` wells; nothing (with the reason) without
// parameter uncertainty, where a weight or the band cannot be formed, or where an end cannot be
// taken back through the X transform. Whether the sample deserves an interval at all (inside
// LLOQ–ULOQ of an accepted curve) is the caller's question.
ConcentrationInterval ConcentrationConfidence(const FittedCurve& curve,
                                              const FitStatistics& stats,
                                              const BandRange& standards,
                                              const Solution& reading,
                                              int wells);

// The X range of the standards other than X = 0, as the fit sees X.
XRange NonZeroStandardsRange(const core::AppState& fitted);

}  // namespace assay
