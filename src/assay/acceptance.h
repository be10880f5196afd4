// The standard curve's acceptance: each non-zero level passes when its relative error is within
// its limit, and the curve is accepted when enough levels pass. LLOQ and ULOQ are the lowest and
// the highest passing levels.
#pragma once

#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"

namespace assay {

// Writes each level's Limit and Outcome (anchors stay anchors) and judges the curve. The lowest
// and the highest non-zero level take ReLimitEdge, the others ReLimit. Accepted when the fit
// converged, at least MinLevels levels pass and at least PassFraction % of the non-zero levels.
// fitResult is the fit's result code (below -1: not converged).
Acceptance JudgeStandards(std::vector<StandardLevel>& levels,
                          const AssaySettings& settings,
                          int fitResult);

}  // namespace assay
