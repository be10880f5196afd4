// Reading a response off the fitted curve, as the X-from-Y list does: the background
// subtracted, the Y transform applied (and the logit-log line's logit), the curve inverted, the
// solution taken back to the units X was entered in. Unlike the list, a curve with several
// solutions never has one picked silently.
#pragma once

#include <optional>

#include "assay/assay_result.h"
#include "assay/fitted_curve.h"
#include "assay/samples/root_choice.h"

namespace assay {

// The X range of the points the fit saw: the standards as the fit sees X (for the logit-log
// line without its zero points).
XRange StandardsRange(const core::AppState& fitted);

// The concentration at which the curve gives `response` (as entered).
Solution SolveConcentration(const FittedCurve& curve, double response);

// A solution as the fit sees X in the units X was entered in: 10^x for the logit-log line, then
// the X transform undone. Nothing when that fails.
std::optional<double> ConcentrationOf(const core::AppState& fitted, double fitX);

}  // namespace assay
