// Unknown samples read off the standard curve: replicate wells averaged, the mean response
// turned into a concentration with its calibration interval, times the dilution, flagged, and
// reported only where the curve is accepted and the concentration lies inside LLOQ–ULOQ.
#pragma once

#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "assay/fitted_curve.h"

namespace assay {

// One result per sample name and dilution, in the order of its first well, and the dilution
// series among them.
//   - Wells without a number (a reader's text) are left out of the mean; an overflow flags the
//     sample saturated, and a sample whose every well overflowed is reported beyond the limit on
//     the side of the curve's high responses. No well with a number at all: no-reading.
//   - SD and CV of the responses after the background is subtracted, as the curve sees them.
//   - below-lloq and above-uloq against the verdict's LLOQ and ULOQ (the concentration on the
//     curve, before the dilution), and for a response beyond the curve on the side of either;
//     no-solution only where neither side applies; ambiguous; high-cv (CV above CvLimit).
//   - Outside LLOQ–ULOQ the reported value is "<LLOQ×dilution" or ">ULOQ×dilution"; a rejected
//     curve flags every sample curve-rejected and reports nothing. The concentration on the
//     curve is kept wherever there is one.
struct EvaluatedSamples {
  std::vector<SampleResult> Samples;
  std::vector<DilutionSeries> Series;
};

EvaluatedSamples EvaluateSamples(const FittedCurve& curve,
                                 const FitStatistics& stats,
                                 const Acceptance& verdict,
                                 const AssaySettings& settings,
                                 const std::vector<SampleInput>& wells);

}  // namespace assay
