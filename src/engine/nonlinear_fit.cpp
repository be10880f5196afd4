#include "engine/nonlinear_fit.h"

#include <cmath>

#include "engine/linear_fit.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace engine {

namespace {

// Copies the data and the bounds into the fit state and sets up the batch path; the weights are
// already in place (empty for an unweighted fit).
void SetUpFit(TModelFunc F,
              TModelDerivProc DF,
              const TVector& X,
              const TVector& Y,
              int N,
              int Lb,
              int Ub,
              const TVector& BMin,
              const TVector& BMax,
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
  numeric::CopyVectorRange(state.ParamMin, BMin, Lb, Ub);
  numeric::CopyVectorRange(state.ParamMax, BMax, Lb, Ub);
  state.FirstParam = Lb;
  state.LastParam = Ub;
  state.FitModel = F;
  state.FitModelDeriv = DF;
  PrepareBatch(Batch);
}

// Sets up the fit and runs the minimiser on it.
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
           const TModelBatch* Batch,
           const optim::MarquardtOptions& Options) {
  SetUpFit(F, DF, X, Y, N, Lb, Ub, BMin, BMax, Batch);
  // The minimum itself is not passed on: the caller recomputes what it reports.
  double fmin = 0.0;
  return optim::Marquardt(SumOfSquares, GaussNewtonHessian, B, Lb, Ub, MaxIter, Tol, fmin, V,
                          NonlinearFitStateInstance().Minimiser, Options);
}

// The fit's weights over 1..N into the state; none (an unweighted fit) when W is empty.
void SetWeights(const TVector& W, int N) {
  NonlinearFitState& state = NonlinearFitStateInstance();
  if (W.empty()) {
    state.FitWeights.clear();
    return;
  }
  numeric::NewVector(state.FitWeights, N);
  numeric::CopyVectorRange(state.FitWeights, W, FirstPointIndex, N);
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
                 const TModelBatch* Batch,
                 const optim::MarquardtOptions& Options) {
  SetWeights(TVector{}, N);
  return RunFit(F, DF, X, Y, N, Lb, Ub, MaxIter, Tol, B, BMin, BMax, V, Batch, Options);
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
                         const TModelBatch* Batch,
                         const optim::MarquardtOptions& Options) {
  SetWeights(W, N);
  return RunFit(F, DF, X, Y, N, Lb, Ub, MaxIter, Tol, B, BMin, BMax, V, Batch, Options);
}

double NonlinearObjective(TModelFunc F,
                          const TVector& X,
                          const TVector& Y,
                          const TVector& W,
                          int N,
                          int Lb,
                          int Ub,
                          const TVector& BMin,
                          const TVector& BMax,
                          const TVector& B,
                          const TModelBatch* Batch) {
  SetWeights(W, N);
  SetUpFit(F, nullptr, X, Y, N, Lb, Ub, BMin, BMax, Batch);
  return SumOfSquares(B);
}

double NonlinearObjectiveSlope(TModelFunc F,
                               TModelDerivProc DF,
                               const TVector& X,
                               const TVector& Y,
                               const TVector& W,
                               int N,
                               int Lb,
                               int Ub,
                               const TVector& BMin,
                               const TVector& BMax,
                               const TVector& B,
                               TVector& G,
                               TMatrix& H,
                               const TModelBatch* Batch) {
  SetWeights(W, N);
  SetUpFit(F, DF, X, Y, N, Lb, Ub, BMin, BMax, Batch);
  const double objective = SumOfSquares(B);
  if (std::isfinite(objective) && objective < MaxObjective) {
    GaussNewtonHessian(SumOfSquares, B, Lb, Ub, G, H);
  }
  return objective;
}

}  // namespace engine
