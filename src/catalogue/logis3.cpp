#include "catalogue/logis3.h"

#include <cmath>

#include "catalogue/logis3_batch.h"
#include "catalogue/logistic_estimate.h"
#include "catalogue/logistic_limits.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

int LowIndex() { return 0; }
int HighIndex() { return 4; }

double Value(double X, const TVector& B) {
  if (std::fabs(X) < kLogisticZeroX) return LogisticLimitAtZero(B);
  const double u = X / B[2];
  const double p = numeric::SafePower(u, B[1]);
  return B[3] + (B[0] - B[3]) / numeric::SafePower(1.0 + p, B[4]);
}

void Derivatives(engine::TModelFunc, double X, double, const TVector& B, TVector& D) {
  if (X < kLogisticZeroX) {
    const bool rising = B[1] > 0;
    D[0] = rising ? 1.0 : 0.0;
    D[1] = 0.0;
    D[2] = 0.0;
    D[3] = rising ? 0.0 : 1.0;
    // At the limit the curve equals A or D whatever n is, so n has no influence there.
    D[4] = 0.0;
    return;
  }
  const double C = B[2];
  const double n = B[4];
  // Comes before the division by C and the logarithm of u, which need C above zero.
  RequirePositiveMidpoint(C);
  const double u = X / C;
  const double p = numeric::SafePower(u, B[1]);
  const double q = 1.0 / (1.0 + p);
  const double qn = numeric::SafePower(q, n);
  // The factor shared by the derivatives in B and C. With A = 10, B = 1, C = 4, D = 2, n = 2 and X
  // = 4, p = 1 and q = 0.5, so r = 0.125 * 8 * 2 * 1 = 2 and D[2] = 0.5.
  const double r = numeric::SafePower(q, n + 1.0) * (B[0] - B[3]) * n * p;
  D[0] = qn;
  D[1] = -r * std::log(u);
  D[2] = r * B[1] / C;
  D[3] = 1.0 - qn;
  D[4] = qn * (B[0] - B[3]) * std::log(q);
}

int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix&) {
  EstimateLogisticCurve(X, Y, N, B, LogisticKind::FiveParameter);
  return 0;
}

// A positive asymmetry as well: at n = 0 the curve is flat, below it has no upper bound.
bool InDomain(const TVector& B) { return B[2] > 0 && B[4] > 0; }

}  // namespace

const ModelOperations kFiveParameterLogisticModel = {
    LowIndex, HighIndex, nullptr,
    nullptr,  Value,     Derivatives,
    Estimate, true,      &kFiveParameterLogisticBatch,
    InDomain};

}  // namespace catalogue
