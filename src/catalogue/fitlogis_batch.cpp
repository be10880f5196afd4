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
template <int W>
[[gnu::always_inline]] inline bool Exponentials(const BatchPoints& points,
                                                const double* B,
                                                double* e) {
  if (!batch::LinearExponents<W>(points, -B[2], B[3], e)) return false;
  batch::ExpInPlace<W>(e, points.Padded);
  return true;
}

// B0 + (B1 - B0) / t with the constant term, B1 / t without, t = 1 + e or its power B4.
struct Values {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         LogisticOptions options,
                                         double* work,
                                         double* y) {
    const int padded = points->Padded;
    double* t = work;
    if (!Exponentials<W>(*points, B, t)) return false;
    batch::OnePlus<W>(t, t, padded, false);
    if (options.GeneralForm) {
      batch::LogInPlace<W>(t, padded);
      if (!batch::ScaledExponents<W>(*points, B[4], t, t)) return false;
      batch::ExpInPlace<W>(t, padded);
    }
    const auto b0 = simd::Splat<W>(B[0]);
    const auto b1 = simd::Splat<W>(B[1]);
    auto largest = simd::Splat<W>(0.0);
    for (int i = 0; i < padded; i += W) {
      const auto ti = simd::Load<W>(t + i);
      const auto v = options.ConstantTerm ? b0 + (b1 - b0) / ti : b1 / ti;
      batch::Track<W>(largest, v);
      simd::Store<W>(y + i, v);
    }
    return batch::Bounded<W>(largest, largest, engine::kBatchValueLimit);
  }
};

// The derivatives as the per-point procedure forms them from e, q = 1 / (1 + e) and g = q, or
// q^B4 in the general form, with b0 = B0 with the constant term and 0 without.
struct Derivatives {
  template <int W>
  [[gnu::always_inline]] static bool Run(const BatchPoints* points,
                                         const double* B,
                                         LogisticOptions options,
                                         double* work,
                                         double* d) {
    const int padded = points->Padded;
    double* e = work;
    double* q = work + padded;
    double* lnQ = work + 2 * padded;
    double* g = work + 3 * padded;
    if (!Exponentials<W>(*points, B, e)) return false;
    batch::OnePlus<W>(e, q, padded, true);
    if (options.GeneralForm) {
      std::copy(q, q + padded, lnQ);
      batch::LogInPlace<W>(lnQ, padded);
      if (!batch::ScaledExponents<W>(*points, B[4], lnQ, g)) return false;
      batch::ExpInPlace<W>(g, padded);
    } else {
      std::copy(q, q + padded, g);
    }
    const auto b0 = simd::Splat<W>(options.ConstantTerm ? B[0] : 0.0);
    const auto b1 = simd::Splat<W>(B[1]);
    const auto n = simd::Splat<W>(options.GeneralForm ? B[4] : 1.0);
    const auto one = simd::Splat<W>(1.0);
    auto largest = simd::Splat<W>(0.0);
    auto largestDerivative = largest;
    for (int i = 0; i < padded; i += W) {
      const auto gi = simd::Load<W>(g + i);
      const auto scaled = (b0 - b1) * simd::Load<W>(e + i);
      auto d3 = scaled * simd::Load<W>(q + i) * gi;
      if (options.GeneralForm) d3 *= n;
      const auto d2 = -simd::Load<W>(points->X.data() + i) * d3;
      batch::Track<W>(largest, scaled);
      batch::Track<W>(largestDerivative, d3);
      batch::Track<W>(largestDerivative, d2);
      simd::Store<W>(d + i, one - gi);
      simd::Store<W>(d + padded + i, gi);
      simd::Store<W>(d + 2 * padded + i, d2);
      simd::Store<W>(d + 3 * padded + i, d3);
      if (options.GeneralForm) {
        const auto d4 = -simd::Load<W>(lnQ + i) * (b0 - b1) * gi;
        batch::Track<W>(largestDerivative, d4);
        simd::Store<W>(d + 4 * padded + i, d4);
      }
    }
    return batch::Bounded<W>(largest, largestDerivative, engine::kBatchDerivativeLimit);
  }
};

bool BatchValues(const BatchPoints& points, const TVector& B, double* work, double* y) {
  const LogisticOptions options = LogisticOptionsInstance();
  if (!Admitted(B, options) || !simd::RunWidest<Values>(&points, B.data(), options, work, y)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp leaves it
  return true;
}

bool BatchDerivatives(
    const BatchPoints& points, const TVector& B, const double*, double* work, double* d) {
  const LogisticOptions options = LogisticOptionsInstance();
  if (!Admitted(B, options) || !simd::RunWidest<Derivatives>(&points, B.data(), options, work, d)) {
    return false;
  }
  numeric::FmathStateInstance().LastMathError = numeric::MathOk;  // as SafeExp and SafeLn leave it
  return true;
}

}  // namespace

const engine::TModelBatch kLogisticBatch = {Prepare, BatchValues, BatchDerivatives};

}  // namespace catalogue
