#include "core/fit/five_pl_divergence.h"

#include <cmath>

#include "catalogue/models.h"
#include "core/fit/fit_start.h"

namespace core {
namespace {

constexpr int kAsymmetry = 4;
constexpr FitControl kLeg = {5, kFitTolerance, {}};  // a leg: five passes of the minimiser
constexpr int kMostLegs = 20;
constexpr int kFewestLegs = 2;

double AsymmetryDistance(const numeric::TVector& params) {
  return std::fabs(std::log(params[kAsymmetry]));
}

bool RunsOff(const CatalogueFitProblem& problem,
             const numeric::TVector& start,
             double fourPlObjective) {
  numeric::TVector params = start;
  double objective = QuietObjective(problem, params);
  double distance = AsymmetryDistance(params);
  int legs = 0;
  for (; legs < kMostLegs; ++legs) {
    const FitRun leg = RunCatalogueFit(problem, false, {}, kLeg, params);
    const bool followed =
        !leg.Fault && leg.Objective < objective &&
        catalogue::ParametersInDomain(catalogue::ModelsStateInstance().ModelCode, leg.Params);
    if (!followed) break;
    if (!(AsymmetryDistance(leg.Params) > distance)) return false;
    params = leg.Params;
    objective = leg.Objective;
    distance = AsymmetryDistance(params);
  }
  return legs >= kFewestLegs && objective < fourPlObjective;
}

}  // namespace

bool FivePlRunsOffFromEveryStart(const CatalogueFitProblem& problem,
                                 const numeric::TVector& fourPl) {
  const numeric::TVector plain = FivePlStart(fourPl, FitStart::FourPl);
  const numeric::TVector mirror = FivePlStart(fourPl, FitStart::FourPlMirror);
  const double fourPlObjective = QuietObjective(problem, plain);
  return RunsOff(problem, plain, fourPlObjective) && RunsOff(problem, mirror, fourPlObjective);
}

}  // namespace core
