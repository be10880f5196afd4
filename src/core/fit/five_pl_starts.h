// A catalogue fit as the fit driver runs it, and for the five-parameter logistic its three
// starts. From its estimate step's values the 5PL fit often ends on the wrong branch of its
// asymmetry (B of the opposite sign, A and D swapped) at a sum of squares some per cent higher
// than the least-squares curve's, or runs off to a negative midpoint, or its line search sends
// a trial point so far off that a residual overflows. Started from the four-parameter solution
// of the same data (with n = 1 the same curve) and from its mirror (A and D swapped, B negated,
// n = 1: the same curve again, on the other branch), the same minimiser reaches the curve the
// data call for.
#pragma once

#include <optional>

#include "core/fit/catalogue_fit_run.h"
#include "core/fit/fit_start.h"
#include "numeric/matrices.h"

namespace core {

// The other starts' fits (and the 4PL fit they start from) run on the problem with its
// replicates merged (merged_replicates.h), with the estimate's pass limit and tolerance, a
// coarser line search (the polish makes up for it where it matters), their final step checked
// and each line search's start value taken as known.
inline constexpr FitControl kStartControl = {kMaxIterations, kFitTolerance, {0.8, true, true}};
// The polish goes on from where a fit stopped, with the standard line search, until each
// parameter moves by less than this (relative) tolerance.
inline constexpr FitControl kPolishControl = {1000, 1e-6, {0.01, true, true}};
// Two minima whose objectives are closer than this (relative) are one: the estimate's keeps it.
inline constexpr double kSameMinimum = 1e-12;
// The estimate's fit stands as it ended where one more step would lower the objective by no
// more than this (relative); beyond, its polish stands, which is lower. Two fits whose
// parameters agree within kSameParameters (relative) and whose objectives agree within this
// ended at one minimum.
inline constexpr double kPolishGain = 1e-7;
inline constexpr double kSameParameters = 1e-2;

struct CatalogueFitOutcome {
  int Result = 0;  // the result code of the fit that stands (kUnusableCurveResult, converged.h)
  FitStart Start = FitStart::Estimate;
  // The fit's fault, which stands when no fit gave a usable curve; thrown by the fit driver.
  std::optional<numeric::ArithmeticFault> Fault;
  // The five-parameter logistic has no finite least-squares solution for these data (every start
  // runs off to an ever larger or smaller asymmetry while the sum of squares falls): the
  // four-parameter solution, which the message quotes.
  std::optional<numeric::TVector> FourPlWithoutFiniteFivePl;
};

// Fits the model selected for curveCode (with modelOptions) into params, its estimate step run
// with estimates and, where it asks, the user's answers so far (a question still unanswered
// throws catalogue::InitialParamsWanted); without estimate, the estimate's fit starts from params
// as they are (values the estimate step gave, then changed). Only the estimate's fit asks. A
// nonlinear fit that converges (result -1 or above) to a curve that is not usable (fit_usability.h)
// has not converged: its result becomes kUnusableCurveResult.
//
// The five-parameter logistic (code 14) also runs from the four-parameter solution of the same
// data (fitted with the same weights; its estimate never asks the user) and from its mirror.
// Each fit that stopped short of its minimum is polished, the estimate's where one more step
// would gain more than kPolishGain; a start that ends where the estimate's fit ended adds
// nothing. The usable fit with the lowest objective stands, the estimate's keeping a tie
// (kSameMinimum): where it wins as it ended, its output is what it always was. Where no fit
// gives a usable curve, the estimate's fit's own outcome stands, and when every start ran off
// (five_pl_divergence.h), FourPlWithoutFiniteFivePl says so. The five-parameter model is
// selected again on return.
CatalogueFitOutcome FitCatalogueCurve(int curveCode,
                                      const numeric::TVector& modelOptions,
                                      const EstimateSettings& estimates,
                                      const CatalogueFitProblem& problem,
                                      numeric::TVector& params,
                                      const catalogue::InitialParamsAnswers& answers = {},
                                      bool estimate = true);

}  // namespace core
