/*
 * Prepares a bounded least-squares fit and hands it to Marquardt's minimiser. SumOfSquares and
 * GaussNewtonHessian are passed without the data, so the points, weights, bounds and model
 * functions are first put into the state that NonlinearFitStateInstance returns. The public
 * functions settle the weights, then RunFit fills in the rest and starts the minimiser. Another
 * fit begun on the same state would overwrite this one, so a model function must not start one.
 */
#include "engine/nonlinear_fit.h"

#include "engine/linear_fit.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace engine {

namespace {

// Copies the data and the bounds into the fit state, sets up the batch path and runs the
// minimiser on them; the weights are already in place (empty for an unweighted fit).
int RunFit(TModelFunc F,
           TModelDerivProc DF,
           const TVector& X,
           const TVector& Y,
           int N,
           int Lb,
           int Ub,
           int MaxIter,
           double Tol,
           TVector& B,
           const TVector& BMin,
           const TVector& BMax,
           TMatrix& V,
           const TModelBatch* Batch) {
  NonlinearFitState& state = NonlinearFitStateInstance();
  state.LastPoint = N;
  numeric::NewVector(state.FitX, N);
  numeric::NewVector(state.FitY, N);
  numeric::NewVector(state.FitYcalc, N);
  numeric::CopyVectorRange(state.FitX, X, FirstPointIndex, N);
  numeric::CopyVectorRange(state.FitY, Y, FirstPointIndex, N);
  numeric::NewVector(state.ParamMin, Ub);
  numeric::NewVector(state.ParamMax, Ub);
  // Only Lb to Ub are copied, so entries below Lb do not hold the caller's bounds.
  numeric::CopyVectorRange(state.ParamMin, BMin, Lb, Ub);
  numeric::CopyVectorRange(state.ParamMax, BMax, Lb, Ub);
  state.FirstParam = Lb;
  state.LastParam = Ub;
  state.FitModel = F;
  state.FitModelDeriv = DF;
  // Comes after the points and weights are stored, since it receives nothing but Batch and has to
  // take them from the state.
  PrepareBatch(Batch);

  // The minimum itself is not passed on: the caller recomputes what it reports.
  double fmin = 0.0;
  return optim::Marquardt(SumOfSquares, GaussNewtonHessian, B, Lb, Ub, MaxIter, Tol, fmin, V,
                          state.Minimiser);
}

}  // namespace

int FitNonlinear(TModelFunc F,
                 TModelDerivProc DF,
                 const TVector& X,
                 const TVector& Y,
                 int N,
                 int Lb,
                 int Ub,
                 int MaxIter,
                 double Tol,
                 TVector& B,
                 const TVector& BMin,
                 const TVector& BMax,
                 TMatrix& V,
                 const TModelBatch* Batch) {
  // Empty weights mark the fit as unweighted; those left by an earlier weighted fit would
  // otherwise still count.
  NonlinearFitStateInstance().FitWeights.clear();
  return RunFit(F, DF, X, Y, N, Lb, Ub, MaxIter, Tol, B, BMin, BMax, V, Batch);
}

int FitNonlinearWeighted(TModelFunc F,
                         TModelDerivProc DF,
                         const TVector& X,
                         const TVector& Y,
                         const TVector& W,
                         int N,
                         int Lb,
                         int Ub,
                         int MaxIter,
                         double Tol,
                         TVector& B,
                         const TVector& BMin,
                         const TVector& BMax,
                         TMatrix& V,
                         const TModelBatch* Batch) {
  NonlinearFitState& state = NonlinearFitStateInstance();
  // The weights go in before RunFit because it sets up the batch path, whose use depends on their
  // size.
  numeric::NewVector(state.FitWeights, N);
  numeric::CopyVectorRange(state.FitWeights, W, FirstPointIndex, N);
  return RunFit(F, DF, X, Y, N, Lb, Ub, MaxIter, Tol, B, BMin, BMax, V, Batch);
}

}  // namespace engine
