#include "catalogue/fitiexpo_batch.h"

#include "catalogue/batch_support.h"
#include "catalogue/fitiexpo.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

bool Prepare(BatchPoints& points) { return batch::MarkAllLanes(points); }

// e = exp(-B2 X) at every point (the per-point functions form -X B2 and -B2 X, the same
// product); false where SafeExp would take a fallback.
bool Exponentials(const BatchPoints& points, const TVector& B, double* e) {
  const bool constantTerm = IncreasingExponentialOptionsInstance().ConstantTerm;
  if (!batch::ParametersWithin(B, constantTerm ? 0 : 1, 2) ||
      !batch::LinearExponents(points, -B[2], 0.0, e)) {
    return false;
  }
  batch::ExpInPlace(e, points.Padded);
  return true;
}

// B1 (1 - e), plus B0 with the constant term.
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const double* e, int padded, const double* B, bool constantTerm, double* y) {
    const auto b0 = simd::Splat<W>(B[0]);
    const auto b1 = simd::Splat<W>(B[1]);
    const auto one = simd::Splat<W>(1.0);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto rise = b1 * (one - simd::Load<W>(e + i));
      const auto v = constantTerm ? rise + b0 : rise;
      batch::Track<W>(largest, v);
      simd::Store<W>(y + i, v);
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchValueLimit);
  }
};

// (1, 1 - e, X B1 e).
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const double* xs, const double* e, int padded, const double* B, double* d) {
    const auto b1 = simd::Splat<W>(B[1]);
    const auto one = simd::Splat<W>(1.0);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto ei = simd::Load<W>(e + i);
      const auto d2 = simd::Load<W>(xs + i) * b1 * ei;
      batch::Track<W>(largest, d2);
      simd::Store<W>(d + i, one);
      simd::Store<W>(d + padded + i, one - ei);
      simd::Store<W>(d + 2 * padded + i, d2);
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchDerivativeLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  double* e = work;
  if (!Exponentials(points, B, e) ||
      !simd::RunWidest<Values>(static_cast<const double*>(e), points.Padded, B.data(),
                               IncreasingExponentialOptionsInstance().ConstantTerm, y)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp leaves it
  return true;
}

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  double* e = work;
  if (!Exponentials(points, B, e) ||
      !simd::RunWidest<Derivatives>(points.X.data(), static_cast<const double*>(e), points.Padded,
                                    B.data(), d)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp leaves it
  return true;
}

}  // namespace

const engine::TModelBatch kIncreasingExponentialBatch = {Prepare, BatchValues, BatchDerivatives};

}  // namespace catalogue
