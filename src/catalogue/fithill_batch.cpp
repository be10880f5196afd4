#include "catalogue/fithill_batch.h"

#include <cmath>

#include "catalogue/batch_support.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

// The general formula at X > 0, the limit at X = 0; a negative X (a power of a negative base)
// goes point by point.
bool Prepare(BatchPoints& points) {
  return batch::MarkLanesWithLogs(
      points, [](double x) { return x >= 0; }, [](double x) { return x > 0; });
}

// B0 within the parameter limit, K = B1 a usable base, n = B2 an exponent with which SafePower
// takes its general branch.
bool Admitted(const TVector& B) {
  return batch::ParametersWithin(B, 0, 2) && batch::UsableBase(B[1]) &&
         batch::GeneralPowerExponent(B[2]);
}

// B0 / (1 + p) at the general lanes; at X = 0 the limit, 0 for n > 0 and B0 otherwise.
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         double* work,
                                         double* y) {
    const int padded = points->Padded;
    double* p = work + padded;
    if (!batch::Powers<W>(*points, B[1], B[2], true, work, p)) return false;
    const auto top = simd::Splat<W>(B[0]);
    const auto one = simd::Splat<W>(1.0);
    const auto atZero = simd::Splat<W>(B[2] > 0 ? 0.0 : B[0]);
    for (int i = 0; i < padded; i += W) {
      const auto v = top / (one + simd::Load<W>(p + i));
      simd::Store<W>(y + i,
                     simd::Select<W>(simd::LoadMask<W>(points->Lanes.data() + i), v, atZero));
    }
    return true;
  }
};

// The derivatives as the per-point procedure forms them from the value Y it receives:
// q = 1 / (1 + p), s = -Y q p; at X = 0 (0, 0, 0) for n > 0 and (1, 0, 0) otherwise. False when
// a received value or a derivative leaves its limit.
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const BatchPoints* points, const double* B, const double* ys, double* work, double* d) {
    const int padded = points->Padded;
    double* lnU = work;
    double* p = work + padded;
    if (!batch::Powers<W>(*points, B[1], B[2], true, lnU, p)) return false;
    const auto K = simd::Splat<W>(B[1]);
    const auto n = simd::Splat<W>(B[2]);
    const auto one = simd::Splat<W>(1.0);
    const auto zero = simd::Splat<W>(0.0);
    auto largestValue = zero;
    auto largestDerivative = zero;
    for (int i = 0; i < padded; i += W) {
      const auto general = simd::LoadMask<W>(points->Lanes.data() + i);
      const auto y = simd::Select<W>(general, simd::Load<W>(ys + i), zero);
      const auto pi = simd::Load<W>(p + i);
      const auto q = one / (one + pi);
      const auto s = -y * q * pi;
      const auto d1 = s * n / K;
      const auto d2 = s * simd::Load<W>(lnU + i);
      batch::Track<W>(largestValue, y);
      batch::Track<W>(largestDerivative, d1);
      batch::Track<W>(largestDerivative, d2);
      simd::Store<W>(d + i, simd::Select<W>(general, q, B[2] > 0 ? zero : one));
      simd::Store<W>(d + padded + i, simd::Select<W>(general, d1, zero));
      simd::Store<W>(d + 2 * padded + i, simd::Select<W>(general, d2, zero));
    }
    return batch::Bounded<W>(largestValue, largestValue, engine::kBatchValueLimit) &&
           batch::Bounded<W>(largestDerivative, largestDerivative, engine::kBatchDerivativeLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  return Admitted(B) && simd::RunWidest<Values>(&points, B.data(), work, y);
}

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double* y, double* work, double* d) {
  if (!Admitted(B) || !simd::RunWidest<Derivatives>(&points, B.data(), y, work, d)) return false;
  // The per-point procedure takes SafeLn(K / X) at every X other than 0, which clears the math
  // error state.
  for (int i = 0; i < points.N; ++i) {
    if (points.Lanes[i] == batch::kGeneralLane) {
      numeric::FmathStateInstance().LastMathError = numeric::MathOk;
      break;
    }
  }
  return true;
}

}  // namespace

const engine::TModelBatch kHillBatch = {Prepare, BatchValues, BatchDerivatives};

}  // namespace catalogue
