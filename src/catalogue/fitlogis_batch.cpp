#include "catalogue/fitlogis_batch.h"

#include <algorithm>

#include "catalogue/batch_support.h"
#include "catalogue/fitlogis.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

namespace simd = numeric::simd;
using engine::BatchPoints;
using numeric::TVector;

bool Prepare(BatchPoints& points) { return batch::MarkAllLanes(points); }

// The fitted parameters within the limit (B0 only with the constant term), and in the general
// form an exponent B4 with which SafePower takes its general branch.
bool Admitted(const TVector& B, const LogisticOptions& options) {
  return batch::ParametersWithin(B, options.ConstantTerm ? 0 : 1, options.GeneralForm ? 4 : 3) &&
         (!options.GeneralForm || batch::GeneralPowerExponent(B[4]));
}

// e = exp(-B2 X + B3) at every point; false where SafeExp would take a fallback.
bool Exponentials(const BatchPoints& points, const TVector& B, double* e) {
  if (!batch::LinearExponents(points, -B[2], B[3], e)) return false;
  batch::ExpInPlace(e, points.Padded);
  return true;
}

// V := 1 + V, or 1 / (1 + V), at every lane.
struct OnePlus {
  template <int W>
  [[gnu::always_inline]] static void Run(const double* v,
                                         double* out,
                                         int padded,
                                         bool reciprocal) {
    const auto one = simd::Splat<W>(1.0);
    for (int i = 0; i < padded; i += W) {
      const auto s = one + simd::Load<W>(v + i);
      simd::Store<W>(out + i, reciprocal ? one / s : s);
    }
  }
};

// B0 + (B1 - B0) / t with the constant term, B1 / t without, t = 1 + e or its power B4.
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const double* t, int padded, const double* B, bool constantTerm, double* y) {
    const auto b0 = simd::Splat<W>(B[0]);
    const auto b1 = simd::Splat<W>(B[1]);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto ti = simd::Load<W>(t + i);
      const auto v = constantTerm ? b0 + (b1 - b0) / ti : b1 / ti;
      batch::Track<W>(largest, v);
      simd::Store<W>(y + i, v);
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchValueLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  const LogisticOptions& options = LogisticOptionsInstance();
  const int padded = points.Padded;
  double* t = work;
  if (!Admitted(B, options) || !Exponentials(points, B, t)) return false;
  simd::RunWidest<OnePlus>(static_cast<const double*>(t), t, padded, false);
  if (options.GeneralForm) {
    batch::LogInPlace(t, padded);
    if (!batch::ScaledExponents(points, B[4], t, t)) return false;
    batch::ExpInPlace(t, padded);
  }
  if (!simd::RunWidest<Values>(static_cast<const double*>(t), padded, B.data(),
                               options.ConstantTerm, y)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp leaves it
  return true;
}

// The derivatives as the per-point procedure forms them from e, q = 1 / (1 + e) and g = q, or
// q^B4 in the general form, with b0 = B0 with the constant term and 0 without.
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(const double* xs,
                                         const double* e,
                                         const double* q,
                                         const double* lnQ,
                                         const double* g,
                                         int padded,
                                         const double* B,
                                         bool constantTerm,
                                         bool general,
                                         double* d) {
    const auto b0 = simd::Splat<W>(constantTerm ? B[0] : 0.0);
    const auto b1 = simd::Splat<W>(B[1]);
    const auto n = simd::Splat<W>(general ? B[4] : 1.0);
    const auto one = simd::Splat<W>(1.0);
    auto largest = simd::Splat<W>(0.0);
    auto largestDerivative = largest;
    for (int i = 0; i < padded; i += W) {
      const auto gi = simd::Load<W>(g + i);
      const auto scaled = (b0 - b1) * simd::Load<W>(e + i);
      auto d3 = scaled * simd::Load<W>(q + i) * gi;
      if (general) d3 *= n;
      const auto d2 = -simd::Load<W>(xs + i) * d3;
      batch::Track<W>(largest, scaled);
      batch::Track<W>(largestDerivative, d3);
      batch::Track<W>(largestDerivative, d2);
      simd::Store<W>(d + i, one - gi);
      simd::Store<W>(d + padded + i, gi);
      simd::Store<W>(d + 2 * padded + i, d2);
      simd::Store<W>(d + 3 * padded + i, d3);
      if (general) {
        const auto d4 = -simd::Load<W>(lnQ + i) * (b0 - b1) * gi;
        batch::Track<W>(largestDerivative, d4);
        simd::Store<W>(d + 4 * padded + i, d4);
      }
    }
    return batch::Bounded<W>(largest, largestDerivative, engine::kBatchDerivativeLimit);
  }
};

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  const LogisticOptions& options = LogisticOptionsInstance();
  const int padded = points.Padded;
  double* e = work;
  double* q = work + padded;
  double* lnQ = work + 2 * padded;
  double* g = work + 3 * padded;
  if (!Admitted(B, options) || !Exponentials(points, B, e)) return false;
  simd::RunWidest<OnePlus>(static_cast<const double*>(e), q, padded, true);
  if (options.GeneralForm) {
    std::copy(q, q + padded, lnQ);
    batch::LogInPlace(lnQ, padded);
    if (!batch::ScaledExponents(points, B[4], lnQ, g)) return false;
    batch::ExpInPlace(g, padded);
  } else {
    std::copy(q, q + padded, g);
  }
  if (!simd::RunWidest<Derivatives>(points.X.data(), static_cast<const double*>(e),
                                    static_cast<const double*>(q), static_cast<const double*>(lnQ),
                                    static_cast<const double*>(g), padded, B.data(),
                                    options.ConstantTerm, options.GeneralForm, d)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp and SafeLn leave it
  return true;
}

}  // namespace

const engine::TModelBatch kLogisticBatch = {Prepare, BatchValues, BatchDerivatives};

}  // namespace catalogue
