// The standards read back off their own curve: the table's included rows grouped into levels of
// exactly equal X (as the report groups replicates), each level's mean response and each
// well's response turned into a concentration, the recovery of the nominal one.
#pragma once

#include <vector>

#include "assay/assay_result.h"
#include "assay/fitted_curve.h"

namespace assay {

// Ascending by nominal concentration; the outcome is left to JudgeStandards except for the
// levels at X = 0, which are anchors.
std::vector<StandardLevel> BackCalculateStandards(const FittedCurve& curve);

}  // namespace assay
