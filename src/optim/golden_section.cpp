#include <cmath>
#include <utility>

#include "numeric/arithmetic_fault.h"
#include "optim/marquardt.h"

namespace optim {

namespace {

constexpr double kGoldenRatio = 1.6180339887498948482;     // (1 + sqrt 5) / 2
constexpr double kGoldenSection = 0.38196601125010515177;  // (3 - sqrt 5) / 2
// sqrt(RealEpsilon) = 2^-26: a relative interval below this cannot be resolved in doubles.
constexpr double kSmallestTolerance = 1.4901161193847656e-08;

}  // namespace

void BracketMinimum(TLineFunc F1,
                    double& A,
                    double& B,
                    double& C,
                    double& Fa,
                    double& Fb,
                    double& Fc,
                    bool AKnown) {
  const double known = Fa;
  if (A > B) {
    std::swap(A, B);
    Fb = AKnown ? known : F1(B);
    Fa = F1(A);
  } else {
    Fa = AKnown ? known : F1(A);
    Fb = F1(B);
  }
  if (Fb > Fa) {
    std::swap(A, B);
    std::swap(Fa, Fb);
  }
  C = B + kGoldenRatio * (B - A);
  Fc = F1(C);
  // The expansion has no step limit: along a direction that descends without end it only stops
  // when C overflows. That overflow is an arithmetic fault, which abandons the computation
  // instead of searching on from an infinite abscissa. A NaN objective ends the loop by itself,
  // since no comparison with NaN holds.
  while (Fc < Fb) {
    A = B;
    B = C;
    Fa = Fb;
    Fb = Fc;
    C = B + kGoldenRatio * (B - A);
    if (!std::isfinite(C)) {
      numeric::ClearFaultFlags();
      throw numeric::ArithmeticFault("overflow while bracketing a minimum");
    }
    Fc = F1(C);
  }
  if (A > C) {
    std::swap(A, C);
    std::swap(Fa, Fc);
  }
}

int GoldenSectionSearch(TLineFunc F1,
                        int MaxIter,
                        double& Rmin,
                        double A,
                        double B,
                        double Tol,
                        double& Fmin,
                        const double* ValueAtA) {
  if (Tol < kSmallestTolerance) {
    Tol = kSmallestTolerance;
  }
  double C = 0.0;
  double Fa = ValueAtA != nullptr ? *ValueAtA : 0.0;
  double Fb = 0.0;
  double Fc = 0.0;
  BracketMinimum(F1, A, B, C, Fa, Fb, Fc, ValueAtA != nullptr);

  // X0 < X1 < X2 < X3, with the smallest value known so far at X1 or X2. The new point goes into
  // the larger of the two intervals around B.
  double x0 = A;
  double x3 = C;
  double x1 = 0.0;
  double x2 = 0.0;
  double f1 = 0.0;
  double f2 = 0.0;
  if (B - A >= C - B) {
    x2 = B;
    x1 = B - kGoldenSection * (B - A);
    f1 = F1(x1);
    f2 = Fb;
  } else {
    x1 = B;
    x2 = B + kGoldenSection * (C - B);
    f1 = Fb;
    f2 = F1(x2);
  }

  // The stopping test is relative to the abscissae: a minimum at 0 is never located, and the
  // search then ends on the step limit.
  int it = 0;
  while (it <= MaxIter && std::fabs(x3 - x0) > Tol * (std::fabs(x1) + std::fabs(x2))) {
    if (f2 < f1) {
      x0 = x1;
      x1 = x2;
      f1 = f2;
      x2 = x1 + kGoldenSection * (x3 - x1);
      f2 = F1(x2);
    } else {
      x3 = x2;
      x2 = x1;
      f2 = f1;
      x1 = x2 - kGoldenSection * (x2 - x0);
      f1 = F1(x1);
    }
    ++it;
  }

  if (f1 < f2) {
    Rmin = x1;
    Fmin = f1;
  } else {
    Rmin = x2;
    Fmin = f2;
  }
  return it > MaxIter ? -3 : 0;
}

}  // namespace optim
