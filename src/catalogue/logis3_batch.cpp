/*
 * Evaluates the five-parameter logistic curve, or its five derivatives, for all points together in
 * groups of W lanes. The parameters are screened first; then powers are built in the work buffer
 * as logarithm, scaling and exponential, and a final loop combines them and picks the limit at 0
 * for lanes outside the general formula. A false result can come before or after output has been
 * written, so the output counts only when the call returns true.
 */
#include "catalogue/logis3_batch.h"

#include <cmath>

#include "catalogue/batch_support.h"
#include "catalogue/logis2_batch.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

// Both exponents are tested, since B1 is applied to X / C and B4 to 1 + p.
bool Admitted(const TVector& B) {
  return batch::ParametersWithin(B, 0, 4) && batch::GeneralPowerExponent(B[1]) &&
         batch::UsableBase(B[2]) && batch::GeneralPowerExponent(B[4]);
}

// D + (A - D) / (1 + p)^n at the general lanes, the limit at 0 elsewhere; false when a value
// leaves the batch's limit (a negative n can make it large).
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         double* work,
                                         double* y) {
    const int padded = points->Padded;
    double* p = work + padded;
    double* s = work + 2 * padded;
    // The first block of work receives the logarithms of u, which the values do not need
    // afterwards.
    if (!batch::Powers<W>(*points, B[2], B[1], false, work, p)) return false;
    batch::OnePlus<W>(p, p, padded, false);
    batch::LogInPlace<W>(p, padded);
    // p now holds ln(1 + p), so s becomes (1 + p)^n after the exponential. For p = 3 and n = 0.5,
    // ln 4 is halved and s = 2; A = 10 and D = 2 then give 6.
    if (!batch::ScaledExponents<W>(*points, B[4], p, s)) return false;
    batch::ExpInPlace<W>(s, padded);
    const auto A = simd::Splat<W>(B[0]);
    const auto D = simd::Splat<W>(B[3]);
    const auto atZero = simd::Splat<W>(B[1] > 0 ? B[0] : B[3]);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto general = simd::LoadMask<W>(points->Lanes.data() + i);
      const auto v = simd::Select<W>(general, D + (A - D) / simd::Load<W>(s + i), atZero);
      // Tracked after the selection, so a lane at the limit counts with its limit value and not
      // with the discarded formula.
      batch::Track<W>(largest, v);
      simd::Store<W>(y + i, v);
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchValueLimit);
  }
};

// The derivatives as the per-point procedure forms them from u = X / C, p = u^B,
// q = 1 / (1 + p), q^n, q^(n + 1) and r = q^(n + 1) (A - D) n p; at the other lanes the unit
// vector of A (B > 0) or of D.
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         double* work,
                                         double* d) {
    // Five blocks of padded doubles are used in work, so it must hold at least 5 * padded; the
    // results fill another five blocks in d, one per parameter.
    const int padded = points->Padded;
    double* lnU = work;
    double* p = work + padded;
    double* lnQ = work + 2 * padded;
    double* qn = work + 3 * padded;
    double* qn1 = work + 4 * padded;
    if (!batch::Powers<W>(*points, B[2], B[1], false, lnU, p)) return false;
    // Written to a block of its own because the final loop still needs p. The flag asks for the
    // reciprocal, so the logarithm taken next is ln q.
    batch::OnePlus<W>(p, lnQ, padded, true);
    batch::LogInPlace<W>(lnQ, padded);
    // Both exponents are scaled from the same ln q, which stays intact for the derivative in n.
    if (!batch::ScaledExponents<W>(*points, B[4], lnQ, qn) ||
        !batch::ScaledExponents<W>(*points, B[4] + 1.0, lnQ, qn1)) {
      return false;
    }
    batch::ExpInPlace<W>(qn, padded);
    batch::ExpInPlace<W>(qn1, padded);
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
      const auto general = simd::LoadMask<W>(points->Lanes.data() + i);
      const auto qnI = simd::Load<W>(qn + i);
      const auto scaled = simd::Load<W>(qn1 + i) * (A - D);
      const auto r = scaled * n * simd::Load<W>(p + i);
      // Zero replaces the formula at limit lanes before tracking, so their unused results cannot
      // make the derivative maximum too large.
      const auto d1 = simd::Select<W>(general, -r * simd::Load<W>(lnU + i), zero);
      const auto d2 = simd::Select<W>(general, r * slope / C, zero);
      const auto d4 = simd::Select<W>(general, qnI * (A - D) * simd::Load<W>(lnQ + i), zero);
      batch::Track<W>(largest, scaled);
      // The intermediate products are tracked too, because a large r can be hidden in d2 by
      // division by a large C.
      batch::Track<W>(largest, r);
      batch::Track<W>(largestDerivative, d1);
      batch::Track<W>(largestDerivative, d2);
      batch::Track<W>(largestDerivative, d4);
      simd::Store<W>(d + i, simd::Select<W>(general, qnI, rising ? one : zero));
      simd::Store<W>(d + padded + i, d1);
      simd::Store<W>(d + 2 * padded + i, d2);
      // The derivative in D is the complement of the one in A, so the two add up to 1 in both
      // kinds of lane.
      simd::Store<W>(d + 3 * padded + i, simd::Select<W>(general, one - qnI, rising ? zero : one));
      simd::Store<W>(d + 4 * padded + i, d4);
    }
    return batch::Bounded<W>(largest, largestDerivative, engine::kBatchDerivativeLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  return Admitted(B) && simd::RunWidest<Values>(&points, B.data(), work, y);
}

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  // The derivatives also raise q to n + 1, which needs its own test: n = -1, for example, makes
  // that exponent 0. The values have no such power and skip it.
  return Admitted(B) && batch::GeneralPowerExponent(B[4] + 1.0) &&
         simd::RunWidest<Derivatives>(&points, B.data(), work, d);
}

}  // namespace

// Lane marking is shared with the four-parameter curve, as it depends on X alone and both switch
// to the limit at the same threshold.
const engine::TModelBatch kFiveParameterLogisticBatch = {MarkLogisticLanes, BatchValues,
                                                         BatchDerivatives};

}  // namespace catalogue
