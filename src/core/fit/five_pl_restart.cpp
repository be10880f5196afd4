#include "core/fit/five_pl_restart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/models.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "engine/nonlinear_fit_state.h"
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
                                                 numeric::TVector& params,
                                                 int& result) {
  numeric::ClearFaultFlags();
  try {
    result = fit(init, params);
    numeric::ThrowIfFaulted();
  } catch (const numeric::ArithmeticFault& fault) {
    numeric::ClearFaultFlags();
    return fault;
  }
  return std::nullopt;
}

// The four-parameter estimate runs where the user asked for the five-parameter one: a second
// dialog of other parameters would only puzzle them.
class SilentEstimate {
 public:
  SilentEstimate() : m_ask(catalogue::ModelsStateInstance().AskInitialParams) {
    catalogue::ModelsStateInstance().AskInitialParams = false;
  }
  ~SilentEstimate() { catalogue::ModelsStateInstance().AskInitialParams = m_ask; }
  SilentEstimate(const SilentEstimate&) = delete;
  SilentEstimate& operator=(const SilentEstimate&) = delete;

 private:
  bool m_ask;
};

// Whether the fit just made ended at parameters no worse than its start, by the objective it
// minimised (weighted when it was). Every step the minimiser accepts lowers that objective, but
// its final Gauss-Newton step is taken unseen and can throw a curve that has run towards a step
// far off (a negative midpoint, an asymmetry in the thousands).
bool NoWorseThanItsStart(const numeric::TVector& params, const numeric::TVector& start) {
  numeric::ClearFaultFlags();
  const double end = engine::SumOfSquares(params);
  const double begin = engine::SumOfSquares(start);
  const bool faulted = numeric::FaultFlagsRaised();
  numeric::ClearFaultFlags();
  return !faulted && end <= begin;
}

// The five-parameter fit from the four-parameter solution; its result code when it converged
// without a fault to finite parameters that fit the data no worse than that solution.
std::optional<int> FitFromFourPlSolution(const numeric::TVector& modelOptions,
                                         numeric::TVector& params,
                                         const CatalogueFit& fit) {
  int result = 0;
  bool fourPlFitted = false;
  {
    const SilentEstimate silent;
    catalogue::SelectModel(kFourPlCode, modelOptions);
    fourPlFitted = !FitFault(fit, true, params, result) && Converged(result);
    catalogue::SelectModel(kFivePlCode, modelOptions);
  }
  if (!fourPlFitted || !AllFinite(params)) return std::nullopt;
  params[kAsymmetryIndex] = 1.0;
  const numeric::TVector start = params;
  if (FitFault(fit, false, params, result) || !Converged(result) || !AllFinite(params) ||
      !NoWorseThanItsStart(params, start)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

CatalogueFitOutcome FitWithFourPlRestart(int curveCode,
                                         const numeric::TVector& modelOptions,
                                         numeric::TVector& params,
                                         const CatalogueFit& fit) {
  if (curveCode != kFivePlCode) {
    numeric::ClearFaultFlags();
    const int result = fit(true, params);
    numeric::ThrowIfFaulted();
    return {result, false};
  }
  int result = 0;
  const std::optional<numeric::ArithmeticFault> fault = FitFault(fit, true, params, result);
  if (!fault && Converged(result)) return {result, false};
  const numeric::TVector firstFit = params;
  if (const std::optional<int> restarted = FitFromFourPlSolution(modelOptions, params, fit)) {
    return {*restarted, true};
  }
  params = firstFit;
  if (fault) throw *fault;
  return {result, false};
}

}  // namespace core
