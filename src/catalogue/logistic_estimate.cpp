#include "catalogue/logistic_estimate.h"

#include <cmath>

#include "catalogue/initial_params.h"
#include "catalogue/model_faults.h"
#include "catalogue/models.h"

namespace catalogue {

namespace {

// Sums of the least-squares line ly = B lx + a.
struct LogLogSums {
  double Sx = 0.0;
  double Sy = 0.0;
  double Sxy = 0.0;
  double Sxx = 0.0;
  int Count = 0;
  bool DistinctX = false;  // at least two different lx
};

// The argument of the linearising logarithm, for a response strictly between the asymptotes
// only: on or beyond one the logarithm is undefined (or, squared, folds the response back
// inside). With the default margins every response lies strictly between them; only
// asymptotes typed by the user can leave points out.
bool TransformArgument(double Yi, double A, double D, LogisticKind Kind, double& Argument) {
  const double dy = Yi - D;
  if (dy == 0) return false;
  const double ratio = (A - D) / dy;
  if (!(ratio > 1)) return false;
  Argument = Kind == LogisticKind::FiveParameter ? ratio * ratio - 1.0 : ratio - 1.0;
  return true;
}

LogLogSums AccumulateLogLog(const numeric::TVector& X,
                            const numeric::TVector& Y,
                            int N,
                            double A,
                            double D,
                            LogisticKind Kind) {
  LogLogSums s;
  double firstLx = 0.0;
  for (int i = 1; i <= N; ++i) {
    double argument = 0.0;
    if (!(X[i] > 0) || !TransformArgument(Y[i], A, D, Kind, argument)) continue;
    const double lx = std::log(X[i]);
    const double ly = std::log(argument);
    s.Sx += lx;
    s.Sy += ly;
    s.Sxy += lx * ly;
    s.Sxx += lx * lx;
    if (s.Count == 0) {
      firstLx = lx;
    } else if (lx != firstLx) {
      s.DistinctX = true;
    }
    ++s.Count;
  }
  return s;
}

}  // namespace

void EstimateLogisticCurve(const numeric::TVector& X,
                           const numeric::TVector& Y,
                           int N,
                           numeric::TVector& B,
                           LogisticKind Kind) {
  const ModelsState& settings = ModelsStateInstance();
  const bool five = Kind == LogisticKind::FiveParameter;
  double yMin = Y[1];
  double yMax = Y[1];
  for (int i = 2; i <= N; ++i) {
    if (Y[i] < yMin) yMin = Y[i];
    if (Y[i] > yMax) yMax = Y[i];
  }
  double D = yMin - (yMax - yMin) * settings.LowerMargin;
  double A = yMax + (yMax - yMin) * settings.UpperMargin;
  if (settings.AskInitialParams) ShowParam("&A 的值   ", "&D 的值   ", A, D);

  // A slope needs two different log concentrations; without them the data do not suit the
  // model, which is reported as the arithmetic fault the zero denominator would be.
  const LogLogSums s = AccumulateLogLog(X, Y, N, A, D, Kind);
  if (!s.DistinctX) {
    RaiseArithmeticFault("logistic estimate: fewer than two distinct positive X");
  }
  const double k = s.Count;
  const double slope = (s.Sx * s.Sy / k - s.Sxy) / (s.Sx * s.Sx / k - s.Sxx);
  const double intercept = (s.Sy - slope * s.Sx) / k;
  const double midpoint = std::exp(-intercept / slope);
  if (!std::isfinite(slope) || slope == 0 || !std::isfinite(midpoint)) {
    RaiseArithmeticFault("logistic estimate: zero, infinite or undefined slope or midpoint");
  }
  B[0] = A;
  B[1] = slope;
  B[2] = midpoint;
  B[3] = D;
  if (five) B[4] = 0.5;

  if (!settings.AskInitialParams) return;
  if (five) {
    ShowParam("&A 的值   ", "&B 的值   ", "&C 的值   ", "&D 的值   ", "&n 的值   ", B[0], B[1],
              B[2], B[3], B[4]);
  } else {
    ShowParam("&A 的值   ", "&B 的值   ", "&C 的值   ", "&D 的值   ", B[0], B[1], B[2], B[3]);
  }
}

}  // namespace catalogue
