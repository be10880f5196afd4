// Unknown samples read off the standard curve: replicate wells averaged, the mean response
// turned into a concentration with its confidence interval, times the dilution, and flagged.
#pragma once

#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "assay/fitted_curve.h"

namespace assay {

// One result per sample name, in the order of its first well; a sample takes the dilution of
// its first well. Flags: below-lloq and above-uloq against the verdict's LLOQ and ULOQ (the
// concentration on the curve, before the dilution; only where the limit exists), no-solution,
// ambiguous, high-cv (CV above CvLimit). A flagged sample keeps every number it has.
std::vector<SampleResult> EvaluateSamples(const FittedCurve& curve,
                                          const FitStatistics& stats,
                                          const Acceptance& verdict,
                                          const AssaySettings& settings,
                                          const std::vector<SampleInput>& wells);

}  // namespace assay
