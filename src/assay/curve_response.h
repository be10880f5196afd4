// The fitted curve in the units the table was entered in: the response that a concentration
// gives, the reverse of reading a concentration off the curve (SolveConcentration). The results
// picture draws the curve through the samples with it.
#pragma once

#include <optional>

#include "assay/fitted_curve.h"

namespace assay {

// The X transform applied to the concentration (and its logarithm for the logit-log line), the
// curve evaluated, the response taken back (the logit undone, the Y transform undone, the
// background added). Nothing where a step fails; the fault flags are left as they were.
std::optional<double> ResponseAt(const FittedCurve& curve, double concentration);

}  // namespace assay
