#include "catalogue/logis2_batch.h"

#include <cmath>

#include "catalogue/batch_support.h"
#include "catalogue/logistic_limits.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

// A, D within the parameter limit; B an exponent with which SafePower takes its general branch;
// C a usable base (for the derivatives also the positive midpoint that they require).
bool Admitted(const TVector& B) {
  return batch::ParametersWithin(B, 0, 3) && batch::GeneralPowerExponent(B[1]) &&
         batch::UsableBase(B[2]);
}

// D + (A - D) / (1 + p) at the general lanes, the limit at 0 elsewhere.
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         double* work,
                                         double* y) {
    const int padded = points->Padded;
    double* p = work + padded;
    if (!batch::Powers<W>(*points, B[2], B[1], false, work, p)) return false;
    const auto A = simd::Splat<W>(B[0]);
    const auto D = simd::Splat<W>(B[3]);
    const auto one = simd::Splat<W>(1.0);
    const auto atZero = simd::Splat<W>(B[1] > 0 ? B[0] : B[3]);
    for (int i = 0; i < padded; i += W) {
      const auto v = D + (A - D) / (one + simd::Load<W>(p + i));
      simd::Store<W>(y + i,
                     simd::Select<W>(simd::LoadMask<W>(points->Lanes.data() + i), v, atZero));
    }
    return true;
  }
};

// The derivatives as the per-point procedure forms them, u = X / C, q = 1 / (1 + p),
// r = (A - D) q^2; at the other lanes the unit vector of A (B > 0) or of D. Those lanes compute
// the formula at X = C (u = 1, p = 1), which raises nothing, and drop it.
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         double* work,
                                         double* d) {
    const int padded = points->Padded;
    double* lnU = work;
    double* p = work + padded;
    if (!batch::Powers<W>(*points, B[2], B[1], false, lnU, p)) return false;
    const auto A = simd::Splat<W>(B[0]);
    const auto slope = simd::Splat<W>(B[1]);
    const auto C = simd::Splat<W>(B[2]);
    const auto D = simd::Splat<W>(B[3]);
    const auto one = simd::Splat<W>(1.0);
    const auto zero = simd::Splat<W>(0.0);
    const bool rising = B[1] > 0;
    auto largest = zero;
    auto largestDerivative = zero;
    for (int i = 0; i < padded; i += W) {
      const auto general = simd::LoadMask<W>(points->Lanes.data() + i);
      const auto x = simd::Select<W>(general, simd::Load<W>(points->X.data() + i), C);
      const auto pi = simd::Load<W>(p + i);
      const auto u = x / C;
      const auto q = one / (one + pi);
      const auto r = (A - D) * q * q;
      const auto slopeTimesP = slope * pi;
      const auto slopeFactor = slopeTimesP / u;
      const auto d1 = -r * pi * simd::Load<W>(lnU + i);
      const auto d2 = r * x / (C * C) * slopeFactor;
      batch::Track<W>(largest, slopeTimesP);
      batch::Track<W>(largest, slopeFactor);
      batch::Track<W>(largestDerivative, d1);
      batch::Track<W>(largestDerivative, d2);
      simd::Store<W>(d + i, simd::Select<W>(general, q, rising ? one : zero));
      simd::Store<W>(d + padded + i, simd::Select<W>(general, d1, zero));
      simd::Store<W>(d + 2 * padded + i, simd::Select<W>(general, d2, zero));
      simd::Store<W>(d + 3 * padded + i, simd::Select<W>(general, one - q, rising ? zero : one));
    }
    return batch::Bounded<W>(largest, largestDerivative, engine::kBatchDerivativeLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  return Admitted(B) && simd::RunWidest<Values>(&points, B.data(), work, y);
}

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  return Admitted(B) && simd::RunWidest<Derivatives>(&points, B.data(), work, d);
}

}  // namespace

bool MarkLogisticLanes(BatchPoints& Points) {
  return batch::MarkLanesWithLogs(
      Points, [](double x) { return x > -kLogisticZeroX; },
      [](double x) { return x >= kLogisticZeroX; });
}

const engine::TModelBatch kFourParameterLogisticBatch = {MarkLogisticLanes, BatchValues,
                                                         BatchDerivatives};

}  // namespace catalogue
