// Whether a nonlinear fit's curve can be used: its parameters finite and inside the model's
// domain, the curve finite at every fitted point, and the fit at a stationary point of the
// objective it minimised. The minimiser's own test of convergence looks only at how little the
// parameters moved in the last pass, and its last step is taken unseen: a curve can pass it and
// still run through a negative midpoint, or stop where a few more passes would lower the sum of
// squares several-fold.
#pragma once

#include <cmath>

#include "core/fit/catalogue_fit_run.h"
#include "numeric/matrices.h"

namespace core {

enum class FitUsability {
  Usable,
  OutsideDomain,   // a parameter not finite, or outside the model's domain (C <= 0, ...)
  CurveNotFinite,  // the curve (or its slope) not finite at a fitted point
  NotStationary,   // the residuals still lean on a parameter's direction
};

// Stationarity is judged per parameter by the cosine between the (weighted) residuals and the
// curve's derivative with respect to that parameter, |dS/dB_k| / (2 sqrt(S sum w (dF/dB_k)^2)):
// the gradient of the sum of squares S scaled by the parameter's own effect on the curve, so
// that neither the parameter's units nor the responses' scale enter it. At a minimum it is 0.
// Every fit of the bench data and of the fit fixture that ends in an ordinary minimum stays
// below 1e-3; the fits above this tolerance stopped where a few more passes lower S by
// several per cent.
inline constexpr double kStationarityTolerance = 0.05;
// A fit that leaves less than this share of the responses' (weighted) variation about their
// mean unexplained counts as exact: its residuals are rounding, and their direction says
// nothing.
inline constexpr double kExactShare = 1e-6;

struct FitCheck {
  FitUsability Usability = FitUsability::CurveNotFinite;
  // For a usable fit: the share of its objective (or of an exact fit's, ExactObjective) that one
  // Gauss-Newton step from it would remove, an estimate of how far it lies above its minimum.
  // Infinite where that step cannot be solved.
  double PredictedGain = INFINITY;
};

// kExactShare of the problem's (weighted) variation of the responses about their mean (with an
// Offset, of the problem it stands for): an objective below this is rounding. The fault flags
// are left as they were.
double ExactObjective(const CatalogueFitProblem& problem);

// The check of params as a fit of the selected model (with the options the fit used) to the
// problem's data (of the problem it stands for, with an Offset). The fault flags are left as
// they were.
FitCheck CheckFit(const CatalogueFitProblem& problem, const numeric::TVector& params);

inline bool UsableFit(const CatalogueFitProblem& problem, const numeric::TVector& params) {
  return CheckFit(problem, params).Usability == FitUsability::Usable;
}

}  // namespace core
