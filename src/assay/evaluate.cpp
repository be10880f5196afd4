#include "assay/evaluate.h"

#include "assay/fit_statistics.h"
#include "assay/fitted_curve.h"
#include "assay/model_comparison.h"
#include "assay/samples/samples.h"
#include "assay/standards/acceptance.h"
#include "assay/standards/standards.h"
#include "core/fault_flags_keeper.h"

namespace assay {

AssayResult Evaluate(const core::AppState& fitted,
                     const AssaySettings& settings,
                     const std::vector<SampleInput>& samples) {
  return Evaluate(fitted, settings, samples, CompareModels(fitted));
}

AssayResult Evaluate(const core::AppState& fitted,
                     const AssaySettings& settings,
                     const std::vector<SampleInput>& samples,
                     const std::optional<ModelComparison>& comparison) {
  core::FaultFlagsKeeper keeper;
  const FittedCurve curve(fitted);
  AssayResult result;
  result.Weighting = fitted.Inputs.Weight;
  result.Fit = ComputeFitStatistics(curve);
  result.Comparison = comparison;
  result.Standards = BackCalculateStandards(curve);
  result.Verdict = JudgeStandards(result.Standards, settings, fitted.FitResult);
  EvaluatedSamples evaluated =
      EvaluateSamples(curve, result.Fit, result.Verdict, settings, samples);
  result.Samples = std::move(evaluated.Samples);
  result.Series = std::move(evaluated.Series);
  return result;
}

}  // namespace assay
