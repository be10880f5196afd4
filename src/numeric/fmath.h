// Math kernel: the error state (one per thread), machine constants, small utilities and guarded
// elementary functions that return a fallback value instead of faulting. None of them raises
// and none leaves an IEEE fault flag behind.
#pragma once

#include <cstdint>

namespace numeric {

enum MathErrorCode : int32_t {
  MathOk = 0,
  MathDomainError = -1,  // logarithm of a negative number, real power of a negative base
  MathSingularity = -2,  // logarithm of zero, zero to a negative power
  MathOverflow = -3,     // result too large
  MathUnderflow = -4,    // exponential argument below the limit
};

struct FmathState {
  int32_t LastMathError = MathOk;  // code of the last guarded operation that failed
};

// One instance per thread, so that fits run on several threads at once; tests reset it with
// `FmathStateInstance() = {}`.
FmathState& FmathStateInstance();
int32_t LastMathError();

inline constexpr double RealEpsilon = 2.220446049250313e-16;  // 2^-52
extern const double RealMaximum;  // bit pattern 7FEFFFFFFFFFFFFB, 4 ulps below DBL_MAX
inline constexpr double RealMinimum = 5.56268464626801e-309;      // 1 / RealMaximum
inline constexpr double ExpArgumentMaximum = 709.782712893384;    // ln(RealMaximum)
inline constexpr double ExpArgumentMinimum = -708.3964185322641;  // ln(smallest normal)

// Stores Code in LastMathError and returns Value unchanged.
double SetMathError(int32_t Code, double Value);

int32_t MinInt(int32_t A, int32_t B);
double MinReal(double A, double B);       // on a tie the second argument
double MaxReal(double A, double B);       // on a tie the second argument
int32_t SignOf(double X);                 // +1 for any zero
double TransferSign(double A, double B);  // |A| with the sign of B; -0 counts as non-negative
void SwapReals(double& A, double& B);

double SafeExp(double X);
double SafeLn(double X);
double SafeLog10(double X);
double IntegerPower(double X, int32_t N);
double SafePower(double X, double Y);
double Hypotenuse(double A, double B);  // sqrt(A^2 + B^2) without intermediate overflow

}  // namespace numeric
