#include "core/fit/catalogue_fit_run.h"

#include <cmath>

#include "catalogue/models.h"
#include "catalogue/weighted_model_fit.h"
#include "engine/nonlinear_fit.h"

namespace core {

int FitCatalogueModel(const CatalogueFitProblem& problem,
                      bool init,
                      const EstimateSettings& estimates,
                      const FitControl& control,
                      numeric::TVector& params,
                      const catalogue::InitialParamsAnswers& answers) {
  const ScopedEstimateSettings installed(estimates, answers);
  // The covariance is the statistics' business, computed at the parameters that stand.
  numeric::TMatrix v;
  numeric::NewMatrix(v, catalogue::HighParamIndex(), catalogue::HighParamIndex());
  if (problem.W.empty()) {
    return catalogue::FitSelectedModel(problem.X, problem.Y, problem.N, init, control.MaxIterations,
                                       control.Tolerance, params, problem.BMin, problem.BMax, v,
                                       control.Minimiser);
  }
  return catalogue::FitSelectedModelWeighted(problem.X, problem.Y, problem.W, problem.N, init,
                                             control.MaxIterations, control.Tolerance, params,
                                             problem.BMin, problem.BMax, v, control.Minimiser);
}

double QuietObjective(const CatalogueFitProblem& problem, const numeric::TVector& params) {
  numeric::FaultFlagsWatch watch;
  double objective = engine::MaxObjective;
  try {
    objective =
        catalogue::ModelObjective(catalogue::ModelsStateInstance().ModelCode, problem.X, problem.Y,
                                  problem.W, problem.N, params, problem.BMin, problem.BMax);
  } catch (const numeric::ArithmeticFault&) {
    return engine::MaxObjective;
  }
  if (watch.TakeNewFaults() || !std::isfinite(objective) || objective >= engine::MaxObjective) {
    return engine::MaxObjective;
  }
  return objective + problem.Offset;
}

FitRun RunCatalogueFit(const CatalogueFitProblem& problem,
                       bool init,
                       const EstimateSettings& estimates,
                       const FitControl& control,
                       const numeric::TVector& start,
                       const CatalogueFitProblem& judged,
                       const catalogue::InitialParamsAnswers& answers) {
  FitRun run;
  run.Params = start;
  numeric::ClearFaultFlags();
  try {
    run.Result = FitCatalogueModel(problem, init, estimates, control, run.Params, answers);
    numeric::ThrowIfFaulted();
  } catch (const numeric::ArithmeticFault& fault) {
    numeric::ClearFaultFlags();
    run.Fault = fault;
  }
  run.MathState = numeric::FmathStateInstance();
  run.Objective = QuietObjective(judged, run.Params);
  return run;
}

}  // namespace core
