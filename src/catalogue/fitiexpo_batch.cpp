/*
 * Computes the increasing exponential and its derivatives for all points of a fit with vector
 * kernels. Each entry point first checks the parameters, then runs a kernel that fills the work
 * array with exponentials, combines them with B and tests the largest magnitude at the end. A
 * false at any stage declines the batch, and since the test comes after the stores, the output may
 * already be written and must then be ignored. The constant-term option comes from the calling
 * thread's state.
 */
#include "catalogue/fitiexpo_batch.h"

#include "catalogue/batch_support.h"
#include "catalogue/fitiexpo.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

// No logarithm of X is needed, so X of any sign is accepted.
bool Prepare(BatchPoints& points) { return batch::MarkAllLanes(points); }

bool Admitted(const TVector& B, bool constantTerm) {
  // Without the constant term B0 may hold anything, so the check starts at B1.
  return batch::ParametersWithin(B, constantTerm ? 0 : 1, 2);
}

// e = exp(-B2 X) at every point (the per-point functions form -X B2 and -B2 X, the same
// product); false where SafeExp would take a fallback.
template <int W>
[[gnu::always_inline]] inline bool Exponentials(const BatchPoints& points,
                                                const double* B,
                                                double* e) {
  if (!batch::LinearExponents<W>(points, -B[2], 0.0, e)) return false;
  batch::ExpInPlace<W>(e, points.Padded);
  return true;
}

// B1 (1 - e), plus B0 with the constant term.
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const BatchPoints* points, const double* B, bool constantTerm, double* work, double* y) {
    if (!Exponentials<W>(*points, B, work)) return false;
    // B[0] is loaded in either case, so the element must exist, but it enters the result only with
    // the constant term.
    const auto b0 = simd::Splat<W>(B[0]);
    const auto b1 = simd::Splat<W>(B[1]);
    const auto one = simd::Splat<W>(1.0);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < points->Padded; i += W) {
      const auto rise = b1 * (one - simd::Load<W>(work + i));
      const auto v = constantTerm ? rise + b0 : rise;
      // Padding lanes are tracked as well, so what they hold also counts towards the bound.
      batch::Track<W>(largest, v);
      simd::Store<W>(y + i, v);
    }
    // The same maximum is passed twice, so it must meet both the intermediate limit and the value
    // limit.
    return batch::Bounded<W>(largest, largest, engine::kBatchValueLimit);
  }
};

// (1, 1 - e, X B1 e).
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         double* work,
                                         double* d) {
    if (!Exponentials<W>(*points, B, work)) return false;
    const int padded = points->Padded;
    const auto b1 = simd::Splat<W>(B[1]);
    const auto one = simd::Splat<W>(1.0);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto e = simd::Load<W>(work + i);
      // Multiplied in the same order as in the per-point derivative, X times B1 and then e,
      // because another order could round differently.
      const auto d2 = simd::Load<W>(points->X.data() + i) * b1 * e;
      batch::Track<W>(largest, d2);
      simd::Store<W>(d + i, one);
      simd::Store<W>(d + padded + i, one - e);
      // The output is three consecutive blocks of Padded doubles, one per parameter, so the
      // derivative by B2 at point i is at d[2 * padded + i].
      simd::Store<W>(d + 2 * padded + i, d2);
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchDerivativeLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  // Read once here and passed down, so the check and the kernel use the same setting.
  const bool constantTerm = IncreasingExponentialOptionsInstance().ConstantTerm;
  if (!Admitted(B, constantTerm) ||
      !simd::RunWidest<Values>(&points, B.data(), constantTerm, work, y)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp leaves it
  return true;
}

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  // The option affects only which parameters are checked; the derivatives do not depend on B0, and
  // all three blocks are written either way.
  if (!Admitted(B, IncreasingExponentialOptionsInstance().ConstantTerm) ||
      !simd::RunWidest<Derivatives>(&points, B.data(), work, d)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp leaves it
  return true;
}

}  // namespace

const engine::TModelBatch kIncreasingExponentialBatch = {Prepare, BatchValues, BatchDerivatives};

}  // namespace catalogue
