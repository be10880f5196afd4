// A catalogue fit of a least-squares problem, and one run of it with what it left behind: its
// result code, its fault, its parameters and the objective there.
#pragma once

#include <optional>

#include "catalogue/initial_params.h"
#include "core/fit/estimate_settings.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"
#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace core {

// Fixed settings of every catalogue fit.
inline constexpr double kParamBound = 1000000;  // every parameter within +-kParamBound
inline constexpr int kMaxIterations = 4000;
inline constexpr double kFitTolerance = 0.001;

// How far the minimiser goes: its pass limit, its tolerance on each parameter's change, and how
// its run may differ from the standard one.
struct FitControl {
  int MaxIterations = kMaxIterations;
  double Tolerance = kFitTolerance;
  optim::MarquardtOptions Minimiser;
};

// The least-squares problem of a curve: the points 1..N, their weights (empty for an unweighted
// fit) and the bounds of the parameters. The unweighted estimate of the logistic curve in
// exponential form sorts X and Y in place. A problem that stands for another one whose objective
// exceeds its own by a constant (merged_replicates.h) has that constant as its Offset, and the
// objectives and checks of its fits are those of the other problem.
struct CatalogueFitProblem {
  numeric::TVector& X;
  numeric::TVector& Y;
  const numeric::TVector& W;
  int N = 0;
  const numeric::TVector& BMin;
  const numeric::TVector& BMax;
  double Offset = 0;
};

// The catalogue's fit of its selected model to the problem into params: with init the model's
// estimate step puts the starting values there first (with the estimate settings given, and
// where they ask, the user's answers so far), without it the fit starts from params as they are.
// Weighted (FitSelectedModelWeighted) when the problem has weights. Returns the catalogue's
// result code; an arithmetic fault either leaves its flags raised or is thrown as
// numeric::ArithmeticFault, and an estimate step that asks a question still unanswered throws
// catalogue::InitialParamsWanted.
int FitCatalogueModel(const CatalogueFitProblem& problem,
                      bool init,
                      const EstimateSettings& estimates,
                      const FitControl& control,
                      numeric::TVector& params,
                      const catalogue::InitialParamsAnswers& answers = {});

struct FitRun {
  int Result = 0;
  std::optional<numeric::ArithmeticFault> Fault;  // as the fit driver would have thrown it
  numeric::TVector Params;                        // where the fit left them, also after a fault
  double Objective = 0;           // the objective the fit minimised, at Params; see QuietObjective
  numeric::FmathState MathState;  // the math error state as the fit left it
};

// The objective of the selected model at params, computed from the problem's data (plus its
// Offset) with the fault flags as they were: engine::MaxObjective where it cannot be computed (out
// of bounds, a fault, a curve that is not finite at a point).
double QuietObjective(const CatalogueFitProblem& problem, const numeric::TVector& params);

// FitCatalogueModel from start (or from the estimate step's values, with init), with the fault
// flags cleared first and after: a fault is returned, not thrown. The objective is judged's, a
// problem that stands for the one fitted (merged_replicates.h), or the fitted one's.
FitRun RunCatalogueFit(const CatalogueFitProblem& problem,
                       bool init,
                       const EstimateSettings& estimates,
                       const FitControl& control,
                       const numeric::TVector& start,
                       const CatalogueFitProblem& judged,
                       const catalogue::InitialParamsAnswers& answers = {});
inline FitRun RunCatalogueFit(const CatalogueFitProblem& problem,
                              bool init,
                              const EstimateSettings& estimates,
                              const FitControl& control,
                              const numeric::TVector& start) {
  return RunCatalogueFit(problem, init, estimates, control, start, problem);
}

}  // namespace core
