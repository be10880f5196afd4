#include "assay/samples/concentration_solution.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/curve/curve.h"
#include "core/curve/curve_params.h"
#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"
#include "core/table/data_preparation.h"
#include "core/table/transforms.h"
#include "numeric/arithmetic_fault.h"

namespace assay {

namespace {

// Tests and clears the fault flags, as the list's computation does between its steps.
bool Faulted() {
  const bool raised = numeric::FaultFlagsRaised();
  numeric::ClearFaultFlags();
  return raised;
}

// The response as the fit sees it: the background subtracted and the Y transform applied
// (prepared), then for the logit-log line its logit (u).
bool PrepareResponse(const core::AppState& fitted, double response, Solution& solution) {
  numeric::ClearFaultFlags();
  double y = response - core::BackgroundValue(fitted.Inputs);
  if (Faulted() || !core::ApplyTransform(y, fitted.Inputs.YTransform)) return false;
  solution.PreparedY = y;
  if (fitted.CurveCode == core::kLogitLogCode) {
    const double p = y / fitted.ZeroDoseMean;
    y = std::log(p / (1 - p));
    if (Faulted() || !std::isfinite(y)) return false;
  }
  solution.FitY = y;
  return true;
}

std::vector<double> PolynomialRoots(const core::AppState& fitted, double u) {
  double x1 = 0, x2 = 0, x3 = 0;
  int count = 0;
  if (!core::CurveInverse(fitted, x1, x2, x3, count, u)) return {};
  std::vector<double> roots{x1};
  if (count >= 2) roots.push_back(x2);
  if (count >= 3) roots.push_back(x3);
  return roots;
}

SolutionStatus SolvePolynomial(const core::AppState& fitted, double u, double& x) {
  const numeric::TVector& b = fitted.Params;
  const double c3 = core::QuadraticSelected(fitted) ? 0.0 : b[3];
  return ChoosePolynomialRoot(PolynomialRoots(fitted, u), PolynomialCriticalPoints(b[1], b[2], c3),
                              StandardsRange(fitted), x);
}

SolutionStatus SolveSpline(const core::AppState& fitted, double u, double& x) {
  std::vector<double> knots;
  for (const core::SplineKnot& knot : fitted.SplineKnots) knots.push_back(knot.Y);
  if (KnotCrossings(knots, u) > 1) return SolutionStatus::Ambiguous;
  double x2 = 0, x3 = 0;
  int count = 0;
  return core::CurveInverse(fitted, x, x2, x3, count, u) ? SolutionStatus::Solved
                                                         : SolutionStatus::NoSolution;
}

SolutionStatus SolveFitX(const core::AppState& fitted, double u, double& x) {
  switch (fitted.CurveCode) {
    case core::kPolynomialCode:
      return SolvePolynomial(fitted, u, x);
    case core::kSplineCode:
      return SolveSpline(fitted, u, x);
    default: {
      double x2 = 0, x3 = 0;
      int count = 0;
      return core::CurveInverse(fitted, x, x2, x3, count, u) ? SolutionStatus::Solved
                                                             : SolutionStatus::NoSolution;
    }
  }
}

}  // namespace

XRange StandardsRange(const core::AppState& fitted) {
  XRange range;
  if (fitted.FitPoints.empty()) return range;
  range.Low = range.High = fitted.FitPoints.front().X;
  for (const core::FitPoint& point : fitted.FitPoints) {
    range.Low = std::min(range.Low, point.X);
    range.High = std::max(range.High, point.X);
  }
  return range;
}

std::optional<double> ConcentrationOf(const core::AppState& fitted, double fitX) {
  core::FaultFlagsKeeper keeper;
  numeric::ClearFaultFlags();
  double x = fitX;
  if (fitted.CurveCode == core::kLogitLogCode) {
    x = std::exp(std::numbers::ln10 * x);
    if (Faulted()) return std::nullopt;
  }
  if (!core::UndoTransform(x, fitted.Inputs.XTransform) || !std::isfinite(x)) return std::nullopt;
  return x;
}

Solution SolveConcentration(const FittedCurve& curve, double response) {
  core::FaultFlagsKeeper keeper;
  const core::AppState& fitted = curve.State();
  Solution solution;
  if (!PrepareResponse(fitted, response, solution)) return solution;
  solution.Status = SolveFitX(fitted, solution.FitY, solution.FitX);
  if (solution.Status != SolutionStatus::Solved) return solution;
  const std::optional<double> concentration = ConcentrationOf(fitted, solution.FitX);
  if (!concentration) {
    solution.Status = SolutionStatus::NoSolution;
    return solution;
  }
  solution.Concentration = *concentration;
  return solution;
}

}  // namespace assay
