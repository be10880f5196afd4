#include "engine/nonlinear_fit_state.h"

#include "engine/linear_fit.h"
#include "numeric/matrices.h"

namespace engine {

namespace {

thread_local NonlinearFitState nonlinearFitState;

// One point's terms of G and of the upper triangle of H, with its weight w.
void AddWeightedPoint(
    const TVector& d, double residual, double w, int Lb, int Ub, TVector& G, TMatrix& H) {
  for (int k = Lb; k <= Ub; ++k) {
    const double wd = w * d[k];
    G[k] = G[k] - wd * residual;
    double* hRow = H[k].data();
    for (int l = k; l <= Ub; ++l) {
      hRow[l] = hRow[l] + wd * d[l];
    }
  }
}

}  // namespace

NonlinearFitState& NonlinearFitStateInstance() { return nonlinearFitState; }

bool OutOfBounds(const TVector& B) {
  const NonlinearFitState& state = nonlinearFitState;
  int k = state.FirstParam;
  bool out = false;
  do {
    out = B[k] < state.ParamMin[k] || B[k] > state.ParamMax[k];
    ++k;
  } while (!out && k <= state.LastParam);
  return out;
}

double SumOfSquares(const TVector& B) {
  if (OutOfBounds(B)) {
    return MaxObjective;
  }
  NonlinearFitState& state = nonlinearFitState;
  // The model must not start another fit, so the data stay where they are during the loop.
  const TModelFunc model = state.FitModel;
  const double* x = state.FitX.data();
  const double* y = state.FitY.data();
  double* yCalc = state.FitYcalc.data();
  double sum = 0.0;
  // Two loops rather than a weight of 1: the unweighted sum keeps its arithmetic exactly.
  if (state.FitWeights.empty()) {
    for (int i = FirstPointIndex; i <= state.LastPoint; ++i) {
      yCalc[i] = model(x[i], B);
      const double residual = y[i] - yCalc[i];
      sum += residual * residual;
      if (sum > MaxObjective) {
        return MaxObjective;
      }
    }
  } else {
    const double* w = state.FitWeights.data();
    for (int i = FirstPointIndex; i <= state.LastPoint; ++i) {
      yCalc[i] = model(x[i], B);
      const double residual = y[i] - yCalc[i];
      sum += w[i] * (residual * residual);
      if (sum > MaxObjective) {
        return MaxObjective;
      }
    }
  }
  return sum;
}

void GaussNewtonHessian(
    TObjectiveFunc /*Func*/, const TVector& B, int Lb, int Ub, TVector& G, TMatrix& H) {
  NonlinearFitState& state = nonlinearFitState;
  // Re-sizing keeps the capacity: after the first call of a fit this allocates nothing.
  numeric::NewVector(state.Derivatives, Ub);
  TVector& d = state.Derivatives;
  for (int k = Lb; k <= Ub; ++k) {
    G[k] = 0.0;
    for (int l = k; l <= Ub; ++l) {
      H[k][l] = 0.0;
    }
  }
  const bool weighted = !state.FitWeights.empty();
  for (int i = FirstPointIndex; i <= state.LastPoint; ++i) {
    state.FitModelDeriv(state.FitModel, state.FitX[i], state.FitYcalc[i], B, d);
    const double residual = state.FitY[i] - state.FitYcalc[i];
    if (weighted) {
      AddWeightedPoint(d, residual, state.FitWeights[i], Lb, Ub, G, H);
    } else {
      for (int k = Lb; k <= Ub; ++k) {
        G[k] = G[k] - d[k] * residual;
        double* hRow = H[k].data();
        for (int l = k; l <= Ub; ++l) {
          hRow[l] = hRow[l] + d[k] * d[l];
        }
      }
    }
  }
  for (int k = Lb; k <= Ub; ++k) {
    for (int l = k + 1; l <= Ub; ++l) {
      H[l][k] = H[k][l];
    }
  }
}

}  // namespace engine
