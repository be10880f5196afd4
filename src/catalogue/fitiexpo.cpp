#include "catalogue/fitiexpo.h"

#include "catalogue/fitiexpo_batch.h"
#include "catalogue/initial_params.h"
#include "catalogue/models.h"
#include "catalogue/option_rules.h"
#include "engine/linear_fit.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

thread_local IncreasingExponentialOptions g_options;

int LowIndex() { return g_options.ConstantTerm ? 0 : 1; }
int HighIndex() { return 2; }

void SetOptions(const TVector& Options) { g_options.ConstantTerm = FlagOption(Options, 0); }

void ResetOptions() { g_options = {}; }

double Value(double X, const TVector& B) {
  const double rise = B[1] * (1.0 - numeric::SafeExp(-X * B[2]));
  return g_options.ConstantTerm ? rise + B[0] : rise;
}

// Neither the received Y nor the option is used: D[0] is filled even when LowIndex starts the
// parameters at 1.
void Derivatives(engine::TModelFunc, double X, double, const TVector& B, TVector& D) {
  const double e = numeric::SafeExp(-B[2] * X);
  D[0] = 1.0;
  D[1] = 1.0 - e;
  D[2] = X * B[1] * e;
}

void AskLevels(TVector& B) {
  if (g_options.ConstantTerm) {
    ShowParam("&Ymin 的值   ", "&A 的值   ", B[0], B[1]);
  } else {
    ShowParam("&A 的值   ", B[1]);
  }
}

void AskAll(TVector& B) {
  if (g_options.ConstantTerm) {
    ShowParam("&Ymin 的值   ", "&A 的值   ", "&K 的值   ", B[0], B[1], B[2]);
  } else {
    ShowParam("&A的值   ", "&K的值   ", B[1], B[2]);
  }
}

// Levels from the response range, then the rate from the weighted line ln(1 - y / B1) = -B2 X
// (y without the starting level); the weights undo the logarithm's stretching near B1.
int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix&) {
  const bool ask = ModelsStateInstance().AskInitialParams;
  if (g_options.ConstantTerm) B[0] = 0.9 * numeric::VectorMinimum(Y, 1, N);
  // The factor 1.1 keeps a positive maximum below B1, so the logarithm has a positive argument. A
  // maximum of 10 without the constant term gives B1 = 11 and ln(1 - 10 / 11), about -2.4; with B1
  // = 10 it would be ln 0.
  B[1] = 1.1 * numeric::VectorMaximum(Y, 1, N);
  // Asked before the line is formed, because z and w are built from whatever B0 and B1 hold after
  // it.
  if (ask) AskLevels(B);

  TVector z;
  TVector w;
  numeric::NewVector(z, N);
  numeric::NewVector(w, N);
  for (int i = 1; i <= N; ++i) {
    const double y = g_options.ConstantTerm ? Y[i] - B[0] : Y[i];
    z[i] = numeric::SafeLn(1.0 - y / B[1]);
    // The logarithm's slope in y has magnitude 1 / (B1 - y), so the weight is the inverse square
    // of that slope.
    w[i] = (y - B[1]) * (y - B[1]);
  }
  TVector line;
  TMatrix lineCovariance;
  numeric::NewVector(line, 1);
  numeric::NewMatrix(lineCovariance, 1, 1);
  const int r = engine::FitLineWeighted(X, z, w, N, line, lineCovariance);
  // Only the slope is used. When the line fit fails, B2 keeps its earlier value, though B0 and B1
  // have already been replaced.
  if (r == 0) B[2] = -line[1];

  if (ask) AskAll(B);
  return r;
}

}  // namespace

IncreasingExponentialOptions& IncreasingExponentialOptionsInstance() { return g_options; }

const ModelOperations kIncreasingExponentialModel = {
    LowIndex,     HighIndex, SetOptions,
    ResetOptions, Value,     Derivatives,
    Estimate,     true,      &kIncreasingExponentialBatch,
    nullptr,      nullptr};

}  // namespace catalogue
