// Which end of the standards' range a response lies beyond, when the curve gives it no
// concentration: a response past the curve's plateau (or outside its range) on the side of the
// highest standard is above the range, on the side of the lowest below it, whichever way the
// curve runs (a competitive assay's falls).
#pragma once

#include <optional>

#include "assay/fitted_curve.h"

namespace assay {

enum class RangeSide { None, Low, High };

// The curve's responses (in the units entered) at the lowest and the highest standard other
// than X = 0.
struct CurveEnds {
  std::optional<double> AtLowest, AtHighest;
};

CurveEnds CurveEndResponses(const FittedCurve& curve);

// Low when the response lies beyond the curve's response at the lowest standard (away from the
// highest), High when beyond the one at the highest; None between them or without both.
RangeSide SideOf(double response, const CurveEnds& ends);

// The side where the curve's responses are largest: where a well that overflowed the reader
// lies.
RangeSide HighResponseSide(const CurveEnds& ends);

}  // namespace assay
