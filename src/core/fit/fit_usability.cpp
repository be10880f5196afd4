#include "core/fit/fit_usability.h"

#include <algorithm>

#include "catalogue/models.h"
#include "engine/nonlinear_fit.h"
#include "numeric/linear_solvers.h"

namespace core {
namespace {

double Weight(const CatalogueFitProblem& problem, int i) {
  return problem.W.empty() ? 1.0 : problem.W[i];
}

// The (weighted) sum of squares of the responses about their (weighted) mean.
double ResponseVariation(const CatalogueFitProblem& problem) {
  double sum = 0, weights = 0;
  for (int i = 1; i <= problem.N; ++i) {
    sum += Weight(problem, i) * problem.Y[i];
    weights += Weight(problem, i);
  }
  const double mean = sum / weights;
  double variation = 0;
  for (int i = 1; i <= problem.N; ++i) {
    const double d = problem.Y[i] - mean;
    variation += Weight(problem, i) * d * d;
  }
  return variation;
}

// The objective, its slope and the scale they are judged on (the objective, or an exact fit's).
struct Slope {
  double Objective = engine::MaxObjective;
  double Scale = 0;
  numeric::TVector G;  // half the gradient
  numeric::TMatrix H;  // J^T W J
  int Low = 0, High = 0;
};

// The largest cosine between the residuals and a parameter's derivative column; 0 where the
// residuals are nothing but rounding (or nothing at all).
double LargestResidualCosine(const Slope& slope) {
  if (!(slope.Scale > 0)) return 0;
  double largest = 0;
  for (int k = slope.Low; k <= slope.High; ++k) {
    if (slope.G[k] == 0) continue;
    const double norm = std::sqrt(slope.Scale * slope.H[k][k]);
    largest = std::max(largest, norm > 0 ? std::fabs(slope.G[k]) / norm : INFINITY);
  }
  return largest;
}

// G^T H^-1 G over the scale: the decrease of the linearised objective at its minimum. H is
// scaled to a unit diagonal first, so that the solver's pivot test sees the parameters alike.
double PredictedGain(const Slope& slope) {
  if (!(slope.Scale > 0)) return 0;
  numeric::TMatrix h = slope.H, inverse = slope.H;
  numeric::TVector g = slope.G, step = slope.G;
  for (int k = slope.Low; k <= slope.High; ++k) {
    if (!(slope.H[k][k] > 0)) return INFINITY;
    g[k] = slope.G[k] / std::sqrt(slope.H[k][k]);
    for (int l = slope.Low; l <= slope.High; ++l) {
      h[k][l] = slope.H[k][l] / std::sqrt(slope.H[k][k] * slope.H[l][l]);
    }
  }
  double determinant = 0;
  if (numeric::GaussJordanSolve(h, g, slope.Low, slope.High, inverse, step, determinant) != 0) {
    return INFINITY;
  }
  double decrease = 0;
  for (int k = slope.Low; k <= slope.High; ++k) decrease += g[k] * step[k];
  return decrease / slope.Scale;
}

// The check itself; its own arithmetic may raise fault flags, which its caller lowers again.
FitCheck Check(const CatalogueFitProblem& problem, const numeric::TVector& params) {
  const int curveCode = catalogue::ModelsStateInstance().ModelCode;
  if (!catalogue::ParametersInDomain(curveCode, params)) return {FitUsability::OutsideDomain};
  Slope slope;
  slope.Low = catalogue::LowParamIndex();
  slope.High = catalogue::HighParamIndex();
  numeric::NewVector(slope.G, slope.High);
  numeric::NewMatrix(slope.H, slope.High, slope.High);
  numeric::FaultFlagsWatch slopeWatch;
  slope.Objective =
      catalogue::ModelObjectiveSlope(curveCode, problem.X, problem.Y, problem.W, problem.N, params,
                                     problem.BMin, problem.BMax, slope.G, slope.H);
  if (slopeWatch.TakeNewFaults() || !std::isfinite(slope.Objective) ||
      slope.Objective >= engine::MaxObjective) {
    return {FitUsability::CurveNotFinite};
  }
  slope.Objective += problem.Offset;
  slope.Scale = std::max(slope.Objective, ExactObjective(problem));
  // A slope that is not a number cannot show the fit stationary.
  if (!(LargestResidualCosine(slope) <= kStationarityTolerance)) {
    return {FitUsability::NotStationary};
  }
  return {FitUsability::Usable, PredictedGain(slope)};
}

}  // namespace

double ExactObjective(const CatalogueFitProblem& problem) {
  numeric::FaultFlagsWatch watch;  // responses whose squares overflow leave no flag behind
  // The variation within the merged replicates is the offset.
  const double exact = kExactShare * (ResponseVariation(problem) + problem.Offset);
  watch.TakeNewFaults();
  return exact;
}

FitCheck CheckFit(const CatalogueFitProblem& problem, const numeric::TVector& params) {
  numeric::FaultFlagsWatch watch;
  FitCheck check;
  try {
    check = Check(problem, params);
  } catch (const numeric::ArithmeticFault&) {
    check = {FitUsability::CurveNotFinite};
  }
  watch.TakeNewFaults();
  return check;
}

}  // namespace core
