#include "numeric/fmath.h"

#include <bit>
#include <cmath>
#include <limits>

namespace numeric {

namespace {

thread_local FmathState g_fmathState;

constexpr double kLog10OfE = 0.43429448190325182765;

// Y · ln X without raising a flag: an overflowing product is decided from the operands
// (it becomes the infinity of its sign, judged by the caller's limits), and ∞·0 (infinite Y,
// X = 1) is a quiet NaN. Testing the IEEE flags here instead would cost more than the rest of a
// model evaluation, and this runs once per point in every fit.
double ExponentOfPower(double X, double Y) {
  const double logX = std::log(X);
  // |ln X| stays below 745 for every finite X, so the common case cannot overflow.
  if (std::isless(std::fabs(Y), 1e300) && std::isfinite(logX)) return Y * logX;
  const double magnitude = std::fabs(logX);
  if (std::isgreater(magnitude, 1.0) &&
      std::isless(std::numeric_limits<double>::max() / magnitude, std::fabs(Y))) {
    const bool positive = (Y > 0) == (logX > 0);
    return positive ? std::numeric_limits<double>::infinity()
                    : -std::numeric_limits<double>::infinity();
  }
  if (logX == 0 && std::isinf(Y)) return std::numeric_limits<double>::quiet_NaN();
  return Y * logX;
}

// Shared by the two power functions: true (with R set) when X^Y needs no computation.
// The comparisons are the quiet ones so that a NaN operand raises no invalid flag.
bool PowerSpecialCase(double X, double Y, double& R) {
  if (X == 0) {
    if (Y == 0) {
      R = 1;
      return true;
    }
    if (std::isgreater(Y, 0.0)) {
      R = 0;
      return true;
    }
    if (std::isless(Y, 0.0)) {
      R = SetMathError(MathSingularity, RealMaximum);
      return true;
    }
    return false;
  }
  if (Y == 0) {
    R = 1;
    return true;
  }
  if (Y == 1) {
    R = X;
    return true;
  }
  return false;
}

}  // namespace

extern const double RealMaximum = std::bit_cast<double>(uint64_t{0x7FEFFFFFFFFFFFFB});

FmathState& FmathStateInstance() { return g_fmathState; }

int32_t LastMathError() { return g_fmathState.LastMathError; }

double SetMathError(int32_t Code, double Value) {
  g_fmathState.LastMathError = Code;
  return Value;
}

int32_t MinInt(int32_t A, int32_t B) { return A < B ? A : B; }

double MinReal(double A, double B) { return A < B ? A : B; }

double MaxReal(double A, double B) { return A > B ? A : B; }

int32_t SignOf(double X) { return X < 0 ? -1 : 1; }

double TransferSign(double A, double B) { return B >= 0 ? std::fabs(A) : -std::fabs(A); }

void SwapReals(double& A, double& B) {
  const double saved = A;
  A = B;
  B = saved;
}

double SafeExp(double X) {
  g_fmathState.LastMathError = MathOk;
  if (std::isnan(X)) return X;
  if (X < ExpArgumentMinimum) return SetMathError(MathUnderflow, 0);
  if (X > ExpArgumentMaximum) return SetMathError(MathOverflow, RealMaximum);
  return std::exp(X);
}

double SafeLn(double X) {
  g_fmathState.LastMathError = MathOk;
  if (std::isnan(X)) return X;
  if (X < 0) return SetMathError(MathDomainError, -RealMaximum);
  if (X == 0) return SetMathError(MathSingularity, -RealMaximum);
  return std::log(X);
}

double SafeLog10(double X) {
  const double lnX = SafeLn(X);
  if (LastMathError() != MathOk) return lnX;
  return lnX * kLog10OfE;
}

double IntegerPower(double X, int32_t N) {
  double R;
  if (PowerSpecialCase(X, N, R)) return R;
  bool invert = N < 0;
  if (std::isgreater(std::fabs(X), 1.0)) {
    X = 1 / X;
    invert = !invert;
  }
  // Unsigned, so that the magnitude of INT32_MIN is representable.
  uint32_t m = N < 0 ? 0u - static_cast<uint32_t>(N) : static_cast<uint32_t>(N);
  R = 1;
  while (m > 0) {
    if (m % 2 == 1) R *= X;
    X *= X;
    m /= 2;
  }
  if (!invert) return R;
  // |R| >= RealMinimum keeps 1/R finite, so only the fallback path has anything to guard.
  if (std::isless(std::fabs(R), RealMinimum)) {
    return SetMathError(MathOverflow, SignOf(R) * RealMaximum);
  }
  return 1 / R;
}

double SafePower(double X, double Y) {
  double R;
  if (PowerSpecialCase(X, Y, R)) return R;
  if (std::isless(std::fabs(Y), 2147483647.0)) {
    // Below that bound the conversion is exact, and cheaper than std::trunc on every fit point.
    const auto truncated = static_cast<int32_t>(Y);
    if (Y == truncated) return IntegerPower(X, truncated);
  }
  if (!std::isgreater(X, 0.0) && !std::isnan(X)) return SetMathError(MathDomainError, 0);
  const double T = ExponentOfPower(X, Y);
  if (std::isless(T, ExpArgumentMinimum)) return SetMathError(MathUnderflow, 0);
  if (std::isgreater(T, ExpArgumentMaximum)) return SetMathError(MathOverflow, RealMaximum);
  return std::exp(T);
}

double Hypotenuse(double A, double B) {
  g_fmathState.LastMathError = MathOk;
  const double a = std::fabs(A);
  const double b = std::fabs(B);
  if (std::isnan(a) || std::isnan(b)) return a + b;
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<double>::infinity();
  double larger = a;
  double ratio;
  if (a > b) {
    ratio = b / a;
  } else if (b == 0) {
    return 0;
  } else {
    larger = b;
    ratio = a / b;
  }
  const double root = std::sqrt(ratio * ratio + 1);
  // Only the last product can overflow, and only for operands near the largest double.
  if (larger > std::numeric_limits<double>::max() / root) {
    return SetMathError(MathOverflow, RealMaximum);
  }
  return larger * root;
}

}  // namespace numeric
