#include "catalogue/logis3_batch.h"

#include <algorithm>
#include <cmath>

#include "catalogue/batch_support.h"
#include "catalogue/logistic_limits.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

// As for the four-parameter curve: the general formula at X >= kLogisticZeroX, the limit at 0
// below, and a negative X at or below -kLogisticZeroX point by point.
bool Prepare(BatchPoints& points) {
  return batch::MarkLanesWithLogs(
      points, [](double x) { return x > -kLogisticZeroX; },
      [](double x) { return x >= kLogisticZeroX; });
}

bool Admitted(const TVector& B) {
  return batch::ParametersWithin(B, 0, 4) && batch::GeneralPowerExponent(B[1]) &&
         batch::UsableBase(B[2]) && batch::GeneralPowerExponent(B[4]);
}

// p = (X / C)^B at the general lanes (1 elsewhere), ln(X / C) in lnU.
bool Powers(const BatchPoints& points, const TVector& B, double* lnU, double* p) {
  if (!batch::PowerExponents(points, std::log(B[2]), B[1], false, lnU, p)) return false;
  batch::ExpInPlace(p, points.Padded);
  return true;
}

// V := 1 / (1 + V), or 1 + V, at every lane.
struct OnePlus {
  template <int W>
  [[gnu::always_inline]] static void Run(double* v, int padded, bool reciprocal) {
    const auto one = simd::Splat<W>(1.0);
    for (int i = 0; i < padded; i += W) {
      const auto s = one + simd::Load<W>(v + i);
      simd::Store<W>(v + i, reciprocal ? one / s : s);
    }
  }
};

// D + (A - D) / (1 + p)^n at the general lanes from the power s = (1 + p)^n, the limit at 0
// elsewhere; false when a value leaves the batch's limit (a negative n can make it large).
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const int64_t* lanes, const double* s, int padded, const double* B, double* y) {
    const auto A = simd::Splat<W>(B[0]);
    const auto D = simd::Splat<W>(B[3]);
    const auto atZero = simd::Splat<W>(B[1] > 0 ? B[0] : B[3]);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto general = simd::LoadMask<W>(lanes + i);
      const auto v = D + (A - D) / simd::Load<W>(s + i);
      batch::Track<W>(largest, simd::Select<W>(general, v, atZero));
      simd::Store<W>(y + i, simd::Select<W>(general, v, atZero));
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchValueLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  const int padded = points.Padded;
  double* lnU = work;
  double* p = work + padded;
  double* s = work + 2 * padded;
  if (!Admitted(B) || !Powers(points, B, lnU, p)) return false;
  simd::RunWidest<OnePlus>(p, padded, false);
  batch::LogInPlace(p, padded);
  if (!batch::ScaledExponents(points, B[4], p, s)) return false;
  batch::ExpInPlace(s, padded);
  return simd::RunWidest<Values>(points.Lanes.data(), static_cast<const double*>(s), padded,
                                 B.data(), y);
}

// The derivatives as the per-point procedure forms them from u = X / C, p = u^B,
// q = 1 / (1 + p), q^n, q^(n + 1) and r = q^(n + 1) (A - D) n p; at the other lanes the unit
// vector of A (B > 0) or of D.
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(const int64_t* lanes,
                                         const double* lnU,
                                         const double* p,
                                         const double* lnQ,
                                         const double* qn,
                                         const double* qn1,
                                         int padded,
                                         const double* B,
                                         double* d) {
    const auto A = simd::Splat<W>(B[0]);
    const auto slope = simd::Splat<W>(B[1]);
    const auto C = simd::Splat<W>(B[2]);
    const auto D = simd::Splat<W>(B[3]);
    const auto n = simd::Splat<W>(B[4]);
    const auto one = simd::Splat<W>(1.0);
    const auto zero = simd::Splat<W>(0.0);
    const bool rising = B[1] > 0;
    auto largest = zero;
    auto largestDerivative = zero;
    for (int i = 0; i < padded; i += W) {
      const auto general = simd::LoadMask<W>(lanes + i);
      const auto qnI = simd::Load<W>(qn + i);
      const auto scaled = simd::Load<W>(qn1 + i) * (A - D);
      const auto r = scaled * n * simd::Load<W>(p + i);
      const auto d1 = -r * simd::Load<W>(lnU + i);
      const auto d2 = r * slope / C;
      const auto d4 = qnI * (A - D) * simd::Load<W>(lnQ + i);
      batch::Track<W>(largest, scaled);
      batch::Track<W>(largest, r);
      batch::Track<W>(largestDerivative, simd::Select<W>(general, d1, zero));
      batch::Track<W>(largestDerivative, simd::Select<W>(general, d2, zero));
      batch::Track<W>(largestDerivative, simd::Select<W>(general, d4, zero));
      simd::Store<W>(d + i, simd::Select<W>(general, qnI, rising ? one : zero));
      simd::Store<W>(d + padded + i, simd::Select<W>(general, d1, zero));
      simd::Store<W>(d + 2 * padded + i, simd::Select<W>(general, d2, zero));
      simd::Store<W>(d + 3 * padded + i, simd::Select<W>(general, one - qnI, rising ? zero : one));
      simd::Store<W>(d + 4 * padded + i, simd::Select<W>(general, d4, zero));
    }
    return batch::Bounded<W>(largest, largestDerivative, engine::kBatchDerivativeLimit);
  }
};

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  const int padded = points.Padded;
  double* lnU = work;
  double* p = work + padded;
  double* lnQ = work + 2 * padded;
  double* qn = work + 3 * padded;
  double* qn1 = work + 4 * padded;
  const double n = B[4];
  if (!Admitted(B) || !batch::GeneralPowerExponent(n + 1.0) || !Powers(points, B, lnU, p)) {
    return false;
  }
  std::copy(p, p + padded, lnQ);
  simd::RunWidest<OnePlus>(lnQ, padded, true);
  batch::LogInPlace(lnQ, padded);
  if (!batch::ScaledExponents(points, n, lnQ, qn) ||
      !batch::ScaledExponents(points, n + 1.0, lnQ, qn1)) {
    return false;
  }
  batch::ExpInPlace(qn, padded);
  batch::ExpInPlace(qn1, padded);
  return simd::RunWidest<Derivatives>(
      points.Lanes.data(), static_cast<const double*>(lnU), static_cast<const double*>(p),
      static_cast<const double*>(lnQ), static_cast<const double*>(qn),
      static_cast<const double*>(qn1), padded, B.data(), d);
}

}  // namespace

const engine::TModelBatch kFiveParameterLogisticBatch = {Prepare, BatchValues, BatchDerivatives};

}  // namespace catalogue
