#include "core/fit/five_pl_restart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/models.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

constexpr int kAsymmetryIndex = 4;  // n of the five-parameter model

bool AllFinite(const numeric::TVector& params) {
  return std::all_of(params.begin(), params.end(), [](double p) { return std::isfinite(p); });
}

// The fit with the fault flags cleared first and after. Its fault, thrown or left in the flags,
// comes back as the fit driver would have thrown it, so that a fault that stands reads the same.
std::optional<numeric::ArithmeticFault> FitFault(const CatalogueFit& fit,
                                                 bool init,
                                                 const EstimateSettings& estimates,
                                                 numeric::TVector& params,
                                                 int& result) {
  numeric::ClearFaultFlags();
  try {
    result = fit(init, estimates, params);
    numeric::ThrowIfFaulted();
  } catch (const numeric::ArithmeticFault& fault) {
    numeric::ClearFaultFlags();
    return fault;
  }
  return std::nullopt;
}

// Whether the fit just made ended at parameters no worse than its start, by the objective it
// minimised (weighted when it was). Every step the minimiser accepts lowers that objective, but
// its final Gauss-Newton step is taken unseen and can throw a curve that has run towards a step
// far off (a negative midpoint, an asymmetry in the thousands).
bool NoWorseThanItsStart(const CatalogueObjective& objective,
                         const numeric::TVector& params,
                         const numeric::TVector& start) {
  numeric::ClearFaultFlags();
  const double end = objective(params);
  const double begin = objective(start);
  const bool faulted = numeric::FaultFlagsRaised();
  numeric::ClearFaultFlags();
  return !faulted && end <= begin;
}

// The five-parameter fit from the four-parameter solution; its result code when it converged
// without a fault to finite parameters that fit the data no worse than that solution. The
// four-parameter estimate runs where the user asked for the five-parameter one: a second dialog
// of other parameters would only puzzle them.
std::optional<int> FitFromFourPlSolution(const numeric::TVector& modelOptions,
                                         const EstimateSettings& estimates,
                                         numeric::TVector& params,
                                         const CatalogueFit& fit,
                                         const CatalogueObjective& objective) {
  EstimateSettings silent = estimates;
  silent.AskInitialParams = false;
  int result = 0;
  catalogue::SelectModel(kFourPlCode, modelOptions);
  const bool fourPlFitted = !FitFault(fit, true, silent, params, result) && Converged(result);
  catalogue::SelectModel(kFivePlCode, modelOptions);
  if (!fourPlFitted || !AllFinite(params)) return std::nullopt;
  params[kAsymmetryIndex] = 1.0;
  const numeric::TVector start = params;
  if (FitFault(fit, false, estimates, params, result) || !Converged(result) || !AllFinite(params) ||
      !NoWorseThanItsStart(objective, params, start)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

CatalogueFitOutcome FitWithFourPlRestart(int curveCode,
                                         const numeric::TVector& modelOptions,
                                         const EstimateSettings& estimates,
                                         numeric::TVector& params,
                                         const CatalogueFit& fit,
                                         const CatalogueObjective& objective) {
  if (curveCode != kFivePlCode) {
    numeric::ClearFaultFlags();
    const int result = fit(true, estimates, params);
    numeric::ThrowIfFaulted();
    return {result, false};
  }
  int result = 0;
  const std::optional<numeric::ArithmeticFault> fault =
      FitFault(fit, true, estimates, params, result);
  if (!fault && Converged(result)) return {result, false};
  const numeric::TVector firstFit = params;
  if (const std::optional<int> restarted =
          FitFromFourPlSolution(modelOptions, estimates, params, fit, objective)) {
    return {*restarted, true};
  }
  params = firstFit;
  if (fault) throw *fault;
  return {result, false};
}

}  // namespace core
