#include "assay/evaluate.h"

#include "assay/fit_statistics.h"
#include "assay/fitted_curve.h"
#include "assay/samples/samples.h"
#include "assay/standards/acceptance.h"
#include "assay/standards/standards.h"
#include "core/fault_flags_keeper.h"

namespace assay {

AssayResult Evaluate(const core::AppState& fitted,
                     const AssaySettings& settings,
                     const std::vector<SampleInput>& samples) {
  core::FaultFlagsKeeper keeper;
  const FittedCurve curve(fitted);
  AssayResult result;
  result.Weighting = fitted.Inputs.Weight;
  result.Fit = ComputeFitStatistics(curve);
  result.Standards = BackCalculateStandards(curve);
  result.Verdict = JudgeStandards(result.Standards, settings, fitted.FitResult);
  result.Samples = EvaluateSamples(curve, result.Fit, result.Verdict, settings, samples);
  return result;
}

}  // namespace assay
