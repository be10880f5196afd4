// The nonlinear fit's state (one per thread) and the two procedures the minimiser calls: the
// bounded residual sum of squares and its Gauss-Newton Hessian. FitNonlinear sets the state at
// the start of every fit; the procedures take no data arguments of their own.
#pragma once

#include "engine/nonlinear_fit.h"
#include "numeric/matrices.h"

namespace engine {

struct NonlinearFitState {
  int LastPoint = 1;  // N: the points used are FirstPointIndex..LastPoint
  TVector FitX;       // copies of the data over 1..N
  TVector FitY;
  TVector FitYcalc;    // model values written by each evaluation of the objective
  TVector FitWeights;  // each point's weight over 1..N; empty for an unweighted fit
  int FirstParam = 0;  // the fitted parameter range Lb..Ub
  int LastParam = 1;
  TVector ParamMin;  // copies of the bounds over Lb..Ub
  TVector ParamMax;
  TModelFunc FitModel = nullptr;
  TModelDerivProc FitModelDeriv = nullptr;
  TVector Derivatives;  // the Hessian's work vector, dF/dB[k] at one point
};

// One instance per thread, so that fits run on several threads at once; tests reset it with
// `NonlinearFitStateInstance() = {}`.
NonlinearFitState& NonlinearFitStateInstance();

// True at the first fitted parameter outside [ParamMin, ParamMax]; the bounds are inside. The
// first index is tested even when the range is empty.
bool OutOfBounds(const TVector& B);

// Sum over the points of (FitY - FitModel(FitX, B))^2, each term times its FitWeights element
// when the fit is weighted, storing the model values in FitYcalc. MaxObjective outside the
// bounds (FitYcalc untouched) and as soon as the sum exceeds it.
double SumOfSquares(const TVector& B);

// G[k] := -sum W D[k] R and H[k][l] := sum W D[k] D[l] over the points (W = 1 unweighted), with
// D = dF/dB at B and the residuals R = FitY - FitYcalc of the most recent objective evaluation.
// Without a factor 2: G is half the gradient and H = J^T W J, so -H^-1 G is the Gauss-Newton
// step and H^-1 the unscaled covariance. Func is not used: the model is never evaluated here.
void GaussNewtonHessian(
    TObjectiveFunc Func, const TVector& B, int Lb, int Ub, TVector& G, TMatrix& H);

}  // namespace engine
