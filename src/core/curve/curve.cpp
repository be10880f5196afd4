#include "core/curve/curve.h"

#include <cmath>

#include "catalogue/model_operations.h"
#include "core/curve/curve_params.h"
#include "core/curve/roots.h"
#include "core/fit/curve_codes.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"

namespace core {

namespace {

// The parameter vector's last index that the curve of the code reads.
int LastParamIndex(const AppState& state) {
  switch (state.CurveCode) {
    case kLineCode:
    case kLogitLogCode:
      return 1;
    case kPolynomialCode:
      return QuadraticSelected(state) ? 2 : 3;
    case kIncreasingExponentialCode:
    case kHillCode:
      return 2;
    case kLogisticCode:
      return OptionOn(state, 1) ? 4 : 3;
    case kFourPlCode:
      return 3;
    case kFivePlCode:
      return 4;
    default:
      return -1;
  }
}

double SplineValue(const AppState& state, double x) {
  const std::vector<SplineKnot>& knots = state.SplineKnots;
  // The interval of the largest knot at or left of x, the end intervals continuing outwards.
  int c = -1;
  for (std::size_t k = 0; k < knots.size(); ++k) {
    if (x >= knots[k].X) c = static_cast<int>(k);
  }
  const int lastInterval = static_cast<int>(knots.size()) - 2;
  if (c > lastInterval) c = lastInterval;
  if (c < 0) c = 0;
  const SplineCoef& s = state.SplineCoefs[c];
  return ((s.A * x + s.B) * x + s.C) * x + s.D;
}

double LogisticValue(const TVector& b, double x, bool constantTerm, bool generalForm) {
  double t = std::exp(-b[2] * x + b[3]) + 1;
  if (generalForm) t = std::exp(b[4] * std::log(t));
  return constantTerm ? b[0] + (b[1] - b[0]) / t : b[1] / t;
}

double HillValue(const TVector& b, double x) {
  if (std::fabs(x) < 1e-8) return b[2] <= 1e-8 ? b[0] : 0;
  return b[0] / (numeric::SafePower(b[1] / x, b[2]) + 1);
}

// The curve at x for a code with enough parameters; plain arithmetic, faults in the flags.
double EvaluateCurve(const AppState& state, double x) {
  const TVector& b = state.Params;
  switch (state.CurveCode) {
    case kLineCode:
    case kLogitLogCode:
      return b[0] + b[1] * x;
    case kPolynomialCode:
      if (QuadraticSelected(state)) return b[0] + x * (b[1] + x * b[2]);
      return b[0] + x * (b[1] + x * (b[2] + x * b[3]));
    case kIncreasingExponentialCode: {
      const double rise = b[1] * (1 - std::exp(-b[2] * x));
      return OptionOn(state, 0) ? b[0] + rise : rise;
    }
    case kHillCode:
      return HillValue(b, x);
    case kLogisticCode:
      return LogisticValue(b, x, OptionOn(state, 0), OptionOn(state, 1));
    case kFourPlCode:
    case kFivePlCode:
      // The unit of the state's own code, whatever model the catalogue has selected since.
      return catalogue::FindModel(state.CurveCode)->Value(x, b);
    default:
      return SplineValue(state, x);
  }
}

// Whether the fitted state holds what the code reads: the spline's arrays or enough parameters.
bool CurveReady(const AppState& state) {
  if (state.CurveCode == kSplineCode) {
    return state.SplineKnots.size() >= 2 &&
           state.SplineCoefs.size() + 1 == state.SplineKnots.size();
  }
  const int last = LastParamIndex(state);
  return last >= 0 && HasParams(state, last);
}

bool KnownCurveCode(int code) {
  switch (code) {
    case kLineCode:
    case kPolynomialCode:
    case kIncreasingExponentialCode:
    case kHillCode:
    case kLogisticCode:
    case kFourPlCode:
    case kFivePlCode:
    case kSplineCode:
    case kLogitLogCode:
      return true;
    default:
      return false;
  }
}

// The x values at which the curve takes y, into x1..x3 (count for the polynomial).
bool InvertCurve(const AppState& state, double& x1, double& x2, double& x3, int& count, double y) {
  const TVector& b = state.Params;
  switch (state.CurveCode) {
    case kLineCode:
    case kLogitLogCode:
      x1 = (y - b[0]) / b[1];
      return true;
    case kPolynomialCode:
      if (QuadraticSelected(state)) return QuadraticRoots(x1, x2, count, b[0] - y, b[1], b[2]);
      return CubicRoots(x1, x2, x3, count, b[0] - y, b[1], b[2], b[3]);
    case kIncreasingExponentialCode: {
      const double v = OptionOn(state, 0) ? y - b[0] : y;
      x1 = -std::log(1 - v / b[1]) / b[2];
      return true;
    }
    case kHillCode:
      x1 = b[1] * numeric::SafePower(y / (b[0] - y), 1 / b[2]);
      return true;
    case kLogisticCode:
      return LogisticInverse(state, x1, y);
    case kFourPlCode:
      x1 = b[2] * std::exp(std::log((b[0] - b[3]) / (y - b[3]) - 1) / b[1]);
      return true;
    case kFivePlCode:
      x1 = b[2] *
           std::exp(std::log(std::exp(std::log((b[0] - b[3]) / (y - b[3])) / b[4]) - 1) / b[1]);
      return true;
    default:
      return SplineInverse(state, x1, y);
  }
}

// Runs a computation with the fault flags cleared; a raised flag, like a non-finite result
// that an earlier fault left behind, counts as failure. The flags are clear afterwards.
template <typename F>
bool WithoutFault(const F& compute) {
  numeric::ClearFaultFlags();
  const bool ok = compute() && !numeric::FaultFlagsRaised();
  numeric::ClearFaultFlags();
  return ok;
}

}  // namespace

bool CurveValue(const AppState& state, double& y, double x) {
  if (!KnownCurveCode(state.CurveCode)) return true;  // no curve: y stays as it is
  if (!CurveReady(state)) return false;
  double value = 0;
  if (!WithoutFault([&] {
        value = EvaluateCurve(state, x);
        return std::isfinite(value);
      })) {
    return false;
  }
  y = value;
  return true;
}

bool CurveInverse(const AppState& state, double& x1, double& x2, double& x3, int& count, double y) {
  if (!KnownCurveCode(state.CurveCode) || !CurveReady(state)) return false;
  const bool polynomial = state.CurveCode == kPolynomialCode;
  const bool cubic = polynomial && !QuadraticSelected(state);
  double r1 = 0, r2 = 0, r3 = 0;
  int n = 1;
  if (!WithoutFault([&] {
        return InvertCurve(state, r1, r2, r3, n, y) && std::isfinite(r1) &&
               (!polynomial || std::isfinite(r2)) && (!cubic || std::isfinite(r3));
      })) {
    return false;
  }
  x1 = r1;
  count = n;
  if (polynomial) {
    x2 = r2;
    if (cubic) x3 = r3;
  }
  return true;
}

}  // namespace core
