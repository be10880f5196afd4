#include "catalogue/fitlogis.h"

#include "catalogue/fitlogis_batch.h"
#include "catalogue/initial_params.h"
#include "catalogue/models.h"
#include "catalogue/option_rules.h"
#include "engine/linear_fit.h"
#include "numeric/fmath.h"

namespace catalogue {

namespace {

thread_local LogisticOptions g_options;

int LowIndex() { return g_options.ConstantTerm ? 0 : 1; }
int HighIndex() { return g_options.GeneralForm ? 4 : 3; }

void SetOptions(const TVector& Options) {
  g_options.ConstantTerm = FlagOption(Options, 0);
  g_options.GeneralForm = FlagOption(Options, 1);
}

void ResetOptions() { g_options = {}; }

double Value(double X, const TVector& B) {
  double t = 1.0 + numeric::SafeExp(-B[2] * X + B[3]);
  if (g_options.GeneralForm) t = numeric::SafePower(t, B[4]);
  return g_options.ConstantTerm ? B[0] + (B[1] - B[0]) / t : B[1] / t;
}

// Without the constant term the value does not contain B0, so neither do its derivatives.
void Derivatives(engine::TModelFunc, double X, double, const TVector& B, TVector& D) {
  const double b0 = g_options.ConstantTerm ? B[0] : 0.0;
  const double e = numeric::SafeExp(-B[2] * X + B[3]);
  const double q = 1.0 / (1.0 + e);
  const double g = g_options.GeneralForm ? numeric::SafePower(q, B[4]) : q;
  D[0] = 1.0 - g;
  D[1] = g;
  D[3] = (b0 - B[1]) * e * q * g;
  if (g_options.GeneralForm) D[3] *= B[4];
  D[2] = -X * D[3];
  if (g_options.GeneralForm) D[4] = -numeric::SafeLn(q) * (b0 - B[1]) * g;
}

void AskAsymptotes(TVector& B) {
  if (g_options.ConstantTerm) {
    ShowParam("&A 的值   ", "&B 的值   ", B[0], B[1]);
  } else {
    ShowParam("&B 的值   ", B[1]);
  }
}

void AskAll(TVector& B) {
  const bool general = g_options.GeneralForm;
  if (g_options.ConstantTerm && general) {
    ShowParam("&A 的值   ", "&B 的值   ", "a 的值   ", "b 的值   ", "&n 的值", B[0], B[1], B[2],
              B[3], B[4]);
  } else if (g_options.ConstantTerm) {
    ShowParam("&A 的值   ", "&B 的值   ", "a 的值   ", "b 的值   ", B[0], B[1], B[2], B[3]);
  } else if (general) {
    ShowParam("&B 的值   ", "a 的值   ", "&b 的值   ", "&n 的值   ", B[1], B[2], B[3], B[4]);
  } else {
    ShowParam("&B 的值   ", "&a 的值   ", "&b 的值   ", B[1], B[2], B[3]);
  }
}

// The points of the line z = -B2 X + B3, z = ln(R / (Y - B0) - 1) (general form:
// ln((R / (Y - B0))^2 - 1), exact for B4 = 0.5). Only points strictly inside the X range enter.
// A response that is not strictly between the asymptote estimates has no meaningful transform
// (no logarithm at all, or in the general form one that folds it back inside); such points are
// common on noisy curves (an inner replicate above the end response plus its margin) and are
// left out instead of pulling the line with the logarithm's fallback value.
struct LinearisedPoints {
  TVector X;
  TVector Z;
  TVector W;
  int Count = 0;
};

LinearisedPoints Linearise(const TVector& X, const TVector& Y, int N, const TVector& B) {
  LinearisedPoints points;
  numeric::NewVector(points.X, N);
  numeric::NewVector(points.Z, N);
  numeric::NewVector(points.W, N);
  const double R = B[1] - B[0];
  for (int i = 1; i <= N; ++i) {
    if (!(X[1] < X[i] && X[i] < X[N])) continue;
    const double dy = Y[i] - B[0];
    if (dy == 0) continue;
    const double ratio = R / dy;
    if (!(ratio > 1)) continue;  // not strictly between B0 and B1
    const double argument = g_options.GeneralForm ? ratio * ratio - 1.0 : ratio - 1.0;
    const int k = ++points.Count;
    points.X[k] = X[i];
    points.Z[k] = numeric::SafeLn(argument);
    const double spread = (Y[i] - B[0]) * (Y[i] - B[1]) / R;
    points.W[k] = spread * spread;
  }
  return points;
}

int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix&) {
  const ModelsState& settings = ModelsStateInstance();
  SortPointsByX(X, Y, N);
  // When Y falls with X the range is negative and the margins widen it the other way.
  const double range = Y[N] - Y[1];
  B[0] = g_options.ConstantTerm ? Y[1] - range * settings.LowerMargin : 0.0;
  B[1] = Y[N] + range * settings.UpperMargin;
  if (settings.AskInitialParams) AskAsymptotes(B);

  const LinearisedPoints points = Linearise(X, Y, N, B);
  TVector line;
  TMatrix lineCovariance;
  numeric::NewVector(line, 1);
  numeric::NewMatrix(lineCovariance, 1, 1);
  const int r =
      engine::FitLineWeighted(points.X, points.Z, points.W, points.Count, line, lineCovariance);
  if (r == 0) {
    B[2] = -line[1];
    B[3] = line[0];
  }
  if (g_options.GeneralForm) B[4] = 0.5;

  if (settings.AskInitialParams) AskAll(B);
  return r;
}

}  // namespace

void SortPointsByX(TVector& X, TVector& Y, int N) {
  for (int i = 1; i <= N - 1; ++i) {
    int smallest = i;
    for (int j = i + 1; j <= N; ++j) {
      if (X[j] < X[smallest]) smallest = j;
    }
    numeric::SwapReals(X[i], X[smallest]);
    numeric::SwapReals(Y[i], Y[smallest]);
  }
}

LogisticOptions& LogisticOptionsInstance() { return g_options; }

const ModelOperations kLogisticModel = {LowIndex,        HighIndex,   SetOptions, ResetOptions,
                                        Value,           Derivatives, Estimate,   true,
                                        &kLogisticBatch, nullptr,     nullptr};

}  // namespace catalogue
