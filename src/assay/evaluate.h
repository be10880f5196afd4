// The assay evaluation of a fitted standard curve, the one entry point for the results window,
// the command line and plate runs: parameter uncertainty, the 4PL against the 5PL,
// back-calculated standards with the curve's acceptance, and unknown samples with their dilution
// series.
//
// Every input comes with the call and nothing is kept between calls: any number of states may
// be evaluated at once on different threads (each with its own state; the IEEE flags are per
// thread, and they are left as they were found).
#pragma once

#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "core/app_state.h"

namespace assay {

// `fitted` is the state after a successful Regress (core::RegressCommand or ReadDataTable +
// FitCurve): its curve, its EnteredPoints (the standards) and FitPoints (what the fit saw, with
// the weights of fitted.Inputs.Weight). A state without a fit gives empty statistics and
// standards and samples without solutions. A 4PL or 5PL is compared with the other one, fitted
// here on the calling thread (CompareModels).
AssayResult Evaluate(const core::AppState& fitted,
                     const AssaySettings& settings,
                     const std::vector<SampleInput>& samples);

// The same with the model comparison already made (the results window keeps it while the fit
// stays and only the samples or the limits change).
AssayResult Evaluate(const core::AppState& fitted,
                     const AssaySettings& settings,
                     const std::vector<SampleInput>& samples,
                     const std::optional<ModelComparison>& comparison);

}  // namespace assay
