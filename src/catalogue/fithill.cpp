#include "catalogue/fithill.h"

#include "catalogue/fithill_batch.h"
#include "catalogue/initial_params.h"
#include "catalogue/models.h"
#include "engine/linear_fit.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

int LowIndex() { return 0; }
int HighIndex() { return 2; }

// At X = 0 the power is infinite for a positive exponent: the curve's limit there.
double Value(double X, const TVector& B) {
  if (X == 0) return B[2] > 0 ? 0.0 : B[0];
  const double p = numeric::SafePower(B[1] / X, B[2]);
  return B[0] / (1.0 + p);
}

void Derivatives(engine::TModelFunc, double X, double Y, const TVector& B, TVector& D) {
  if (X == 0) {
    D[0] = B[2] > 0 ? 0.0 : 1.0;
    D[1] = 0.0;
    D[2] = 0.0;
    return;
  }
  const double p = numeric::SafePower(B[1] / X, B[2]);
  const double q = 1.0 / (1.0 + p);
  const double s = -Y * q * p;
  D[0] = q;
  D[1] = s * B[2] / B[1];
  D[2] = s * numeric::SafeLn(B[1] / X);
}

// The asymptote from the largest response, then exponent and half-point from the weighted line
// ln(A / Y - 1) = B2 ln B1 - B2 ln X over the points where it is defined.
int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix&) {
  const ModelsState& settings = ModelsStateInstance();
  const double yMax = numeric::VectorMaximum(Y, 1, N);
  double A = yMax + yMax * settings.UpperMargin;
  if (settings.AskInitialParams) ShowParam("&Ymax 的值   ", A);

  TVector lx;
  TVector ly;
  TVector w;
  numeric::NewVector(lx, N);
  numeric::NewVector(ly, N);
  numeric::NewVector(w, N);
  int k = 0;
  for (int i = 1; i <= N; ++i) {
    if (X[i] > 0 && Y[i] > 0 && Y[i] < A) {
      ++k;
      lx[k] = numeric::SafeLn(X[i]);
      ly[k] = numeric::SafeLn(A / Y[i] - 1.0);
      const double spread = Y[i] * (1.0 - Y[i] / A);
      w[k] = spread * spread;
    }
  }
  TVector line;
  TMatrix lineCovariance;
  numeric::NewVector(line, 1);
  numeric::NewMatrix(lineCovariance, 1, 1);
  const int r = engine::FitLineWeighted(lx, ly, w, k, line, lineCovariance);
  if (r == 0) {
    B[0] = A;
    B[1] = numeric::SafeExp(-line[0] / line[1]);
    B[2] = -line[1];
  }

  if (settings.AskInitialParams) {
    ShowParam("&Ymax 的值   ", "&K 的值   ", "&n 的值   ", B[0], B[1], B[2]);
  }
  return r;
}

// The half-saturation constant is a concentration: the power (K / X)^n needs it positive.
bool InDomain(const TVector& B) { return B[1] > 0; }

}  // namespace

const ModelOperations kHillModel = {LowIndex, HighIndex, nullptr,     nullptr,  Value,  Derivatives,
                                    Estimate, true,      &kHillBatch, InDomain, nullptr};

}  // namespace catalogue
