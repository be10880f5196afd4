#include "engine/nonlinear_fit.h"

#include "engine/linear_fit.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace engine {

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
                 TMatrix& V) {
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

  // The minimum itself is not passed on: the caller recomputes what it reports.
  double fmin = 0.0;
  return optim::Marquardt(SumOfSquares, GaussNewtonHessian, B, Lb, Ub, MaxIter, Tol, fmin, V);
}

}  // namespace engine
