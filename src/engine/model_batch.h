// A model's values and derivatives at every point of a fit in one call: the fast stand-in for
// the per-point model functions, used by the objective and the Hessian wherever it gives what
// the per-point functions give.
//
// Contract of Values and Derivatives. They either decline (return false; then only the work
// arrays and the outputs have changed and the fit calls the per-point functions instead), or
// return true with
//   - the results of the per-point functions at B, to rounding: the same formulas, with
//     exponentials and logarithms accurate to an ulp and ln(X / C) possibly taken as
//     ln X - ln C;
//   - only where the per-point functions take no guarded fallback, throw nothing and raise no
//     fault flag at any point (so declining is how a batch keeps every fault and fallback);
//   - every value within kBatchValueLimit and every derivative within kBatchDerivativeLimit in
//     magnitude, which keeps the sums and products of the objective and the Hessian finite;
//   - the math error state as the per-point calls leave it.
// They must raise no fault flag themselves; the fit watches, and drops a result that did.
#pragma once

#include <cstdint>
#include <vector>

#include "numeric/matrices.h"

namespace engine {

inline constexpr double kBatchValueLimit = 1e100;
inline constexpr double kBatchDerivativeLimit = 1e50;

// The points of a fit as the batch functions see them, set at the start of the fit: point i of
// the fit (1..N) at index i - 1, every array padded with zeros to Padded elements, a whole
// number of vectors. A batch is only used for fits whose X, Y and weights lie within
// kBatchValueLimit in magnitude (weights also above 0).
struct BatchPoints {
  int N = 0;
  int Padded = 0;
  std::vector<double> X;
  std::vector<double> LnX;     // ln X where the model's Prepare computed it, else 0
  std::vector<int64_t> Lanes;  // the model's per-point marks (Prepare), 0 in the padding
};

// Points for X[1..N], before the model's Prepare (reuses the vectors' storage).
void SetBatchPoints(BatchPoints& Points, const numeric::TVector& X, int N);

// The scratch space of one call: this many arrays of Padded doubles.
inline constexpr int kBatchWorkArrays = 6;
// A batch is used for parameter ranges that end below this index.
inline constexpr int kBatchParamIndexLimit = 8;

struct TModelBatch {
  // Once per fit: fills LnX and Lanes as Values and Derivatives read them; false when the
  // points of this fit need the per-point functions throughout.
  bool (*Prepare)(BatchPoints& Points);
  // The model value at every point into Y[0..Padded-1] (the padding lanes are not used).
  bool (*Values)(const BatchPoints& Points, const numeric::TVector& B, double* Work, double* Y);
  // dF/dB[k] at every point into D[k * Padded + i] for the model's parameter range, Y[i] being
  // the value the per-point derivative procedure receives at point i (Y is padded with zeros).
  bool (*Derivatives)(const BatchPoints& Points,
                      const numeric::TVector& B,
                      const double* Y,
                      double* Work,
                      double* D);
};

}  // namespace engine
