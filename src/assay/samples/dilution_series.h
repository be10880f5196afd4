// Dilution series: one sample name measured at several dilutions. Each dilution is judged and
// reported on its own; the sample's result is the mean of the results of its dilutions inside
// LLOQ–ULOQ, and when those differ from their mean by more than the relative-error limit, every
// dilution of the series is flagged dilution-nonlinear: the usual sign of a hook (prozone) or a
// matrix effect.
#pragma once

#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"

namespace assay {

// The series among the samples, in the order of their first dilution; each sample of a series
// gets its index (SampleResult::Series) and, where the series is nonlinear, the flag.
std::vector<DilutionSeries> FormDilutionSeries(std::vector<SampleResult>& samples,
                                               const Acceptance& verdict,
                                               const AssaySettings& settings);

}  // namespace assay
