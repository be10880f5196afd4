#include "engine/nonlinear_fit_state.h"

#include <algorithm>
#include <cmath>

#include "engine/batch_sums.h"
#include "engine/linear_fit.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/matrices.h"
#include "numeric/simd.h"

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

// A quiet comparison: testing a NaN must not raise the invalid flag.
bool WithinBatchLimit(double v) { return std::islessequal(std::fabs(v), kBatchValueLimit); }

bool PointsAdmitted(const NonlinearFitState& state) {
  const bool weighted = !state.FitWeights.empty();
  for (int i = FirstPointIndex; i <= state.LastPoint; ++i) {
    if (!WithinBatchLimit(state.FitX[i]) || !WithinBatchLimit(state.FitY[i])) return false;
    if (weighted &&
        !(WithinBatchLimit(state.FitWeights[i]) && std::isgreater(state.FitWeights[i], 0.0))) {
      return false;
    }
  }
  return true;
}

const double* BatchWeights(const NonlinearFitState& state) {
  return state.FitWeights.empty() ? nullptr : state.BatchWeights.data();
}

// Runs a batch function under watch: true when it gave its results without raising a fault
// flag (a flag it raised is lowered again, and the per-point path computes the results).
template <typename Call>
bool BatchGives(Call call) {
  numeric::FaultFlagsWatch watch;
  const bool given = call();
  return !watch.TakeNewFaults() && given;
}

bool BatchValuesGiven(NonlinearFitState& state, const TVector& B) {
  return state.FitModelBatch != nullptr && BatchGives([&] {
           return state.FitModelBatch->Values(state.Batch, B, state.BatchWork.data(),
                                              state.BatchValues.data());
         });
}

// The stored model values, padded, as the batch derivatives read whole vectors.
bool BatchDerivativesGiven(NonlinearFitState& state, const TVector& B) {
  if (state.FitModelBatch == nullptr) return false;
  const BatchPoints& points = state.Batch;
  double* y = state.BatchValues.data();
  std::copy_n(state.FitYcalc.data() + FirstPointIndex, points.N, y);
  std::fill(y + points.N, y + points.Padded, 0.0);
  return BatchGives([&] {
    return state.FitModelBatch->Derivatives(points, B, y, state.BatchWork.data(),
                                            state.BatchDerivatives.data());
  });
}

// The objective from the batch's values: the squares of all points at once, then their sum in
// the order of the points, as the per-point loop adds them. The terms are never negative, so
// the partial sums never decrease and the sum exceeds MaxObjective somewhere only if it does at
// the end; only then is it added again point by point, to stop where the per-point loop stops
// and to store only the values that it stores.
double SumOfBatchValues(NonlinearFitState& state) {
  const BatchPoints& points = state.Batch;
  const double* values = state.BatchValues.data();
  const double* y = state.BatchY.data();
  const double sum = SumOfSquaredResiduals(y, values, BatchWeights(state), points.N, points.Padded);
  double* yCalc = state.FitYcalc.data() + FirstPointIndex;
  if (!(sum > MaxObjective)) {
    std::copy_n(values, points.N, yCalc);
    return sum;
  }
  double* squares = state.BatchWork.data();
  SquaredResiduals(y, values, BatchWeights(state), points.Padded, squares);
  double partial = 0.0;
  for (int i = 0; i < points.N && !(partial > MaxObjective); ++i) {
    yCalc[i] = values[i];
    partial += squares[i];
  }
  return MaxObjective;
}

}  // namespace

NonlinearFitState& NonlinearFitStateInstance() { return nonlinearFitState; }

void PrepareBatch(const TModelBatch* Batch) {
  NonlinearFitState& state = nonlinearFitState;
  state.FitModelBatch = nullptr;
  if (Batch == nullptr || !state.BatchesAllowed || state.FirstParam > state.LastParam ||
      state.LastParam >= kBatchParamIndexLimit || !PointsAdmitted(state)) {
    return;
  }
  BatchPoints& points = state.Batch;
  SetBatchPoints(points, state.FitX, state.LastPoint);
  state.BatchY.assign(points.Padded, 0.0);
  state.BatchWeights.assign(state.FitWeights.empty() ? 0 : points.Padded, 0.0);
  for (int i = 0; i < points.N; ++i) {
    state.BatchY[i] = state.FitY[i + FirstPointIndex];
    if (!state.FitWeights.empty()) state.BatchWeights[i] = state.FitWeights[i + FirstPointIndex];
  }
  numeric::simd::PrepareVectorMath();
  if (!Batch->Prepare(points)) return;
  state.BatchValues.assign(points.Padded, 0.0);
  state.BatchDerivatives.assign(static_cast<std::size_t>(state.LastParam + 1) * points.Padded, 0.0);
  state.BatchWork.assign(static_cast<std::size_t>(kBatchWorkArrays) * points.Padded, 0.0);
  state.FitModelBatch = Batch;
}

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
  if (BatchValuesGiven(state, B)) return SumOfBatchValues(state);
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
  if (BatchDerivativesGiven(state, B)) {
    AccumulateColumns(state.BatchDerivatives.data(), state.Batch.Padded, state.Batch.N,
                      state.BatchY.data(), state.FitYcalc.data() + FirstPointIndex,
                      BatchWeights(state), Lb, Ub, G, H);
    return;
  }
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
