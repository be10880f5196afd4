#include "catalogue/logis2.h"

#include <cmath>

#include "catalogue/logis2_batch.h"
#include "catalogue/logistic_estimate.h"
#include "catalogue/logistic_limits.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

int LowIndex() { return 0; }
int HighIndex() { return 3; }

double Value(double X, const TVector& B) {
  if (std::fabs(X) < kLogisticZeroX) return LogisticLimitAtZero(B);
  const double u = X / B[2];
  const double p = numeric::SafePower(u, B[1]);
  return B[3] + (B[0] - B[3]) / (1.0 + p);
}

// At and below the zero dose the curve's limit: its derivatives by the asymptotes.
void DerivativesAtZero(const TVector& B, TVector& D) {
  const bool rising = B[1] > 0;
  D[0] = rising ? 1.0 : 0.0;
  D[1] = 0.0;
  D[2] = 0.0;
  D[3] = rising ? 0.0 : 1.0;
}

// The derivatives from u = X / C and p = u^B.
void DerivativesFromPower(double X, const TVector& B, double u, double p, TVector& D) {
  const double C = B[2];
  const double q = 1.0 / (1.0 + p);
  const double r = (B[0] - B[3]) * q * q;
  D[0] = q;
  D[1] = -r * p * std::log(u);
  D[2] = r * X / (C * C) * (B[1] * p / u);
  D[3] = 1.0 - q;
}

void Derivatives(engine::TModelFunc, double X, double, const TVector& B, TVector& D) {
  if (X < kLogisticZeroX) {
    DerivativesAtZero(B, D);
    return;
  }
  const double C = B[2];
  RequirePositiveMidpoint(C);
  const double u = X / C;
  DerivativesFromPower(X, B, u, numeric::SafePower(u, B[1]), D);
}

double ValueAndDerivatives(double X, const TVector& B, TVector& D) {
  if (X < kLogisticZeroX) {
    const double value = Value(X, B);
    DerivativesAtZero(B, D);
    return value;
  }
  const double u = X / B[2];
  const double p = numeric::SafePower(u, B[1]);
  const double value = B[3] + (B[0] - B[3]) / (1.0 + p);
  RequirePositiveMidpoint(B[2]);
  DerivativesFromPower(X, B, u, p, D);
  return value;
}

int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix&) {
  EstimateLogisticCurve(X, Y, N, B, LogisticKind::FourParameter);
  return 0;
}

bool InDomain(const TVector& B) { return B[2] > 0; }

}  // namespace

const ModelOperations kFourParameterLogisticModel = {LowIndex,
                                                     HighIndex,
                                                     nullptr,
                                                     nullptr,
                                                     Value,
                                                     Derivatives,
                                                     Estimate,
                                                     true,
                                                     &kFourParameterLogisticBatch,
                                                     InDomain,
                                                     ValueAndDerivatives};

}  // namespace catalogue
