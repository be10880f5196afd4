/*
 * Checks the guarded math functions at and around their limits: each returns a substitute value
 * such as RealMaximum or 0 and records a code readable through LastMathError, without leaving a
 * floating-point fault flag behind. A table of calls feeds three parameterised tests, for value
 * and code, for silence, and for preserving a flag that the caller had raised. Separate tests
 * cover NaN arguments, which functions reset an earlier code, and the small sign, minimum, maximum
 * and swap helpers. The recorded code and the processor flags are shared state, so both fixtures
 * reset them before each test.
 */
#include "numeric/fmath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace numeric {
namespace {

// Inexact and underflow are left out: ordinary rounding raises inexact, so including it would fail
// correct calls.
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

class FmathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The power functions keep an earlier code on success, so a code left by a previous test would
    // otherwise show up as the result of this one.
    FmathStateInstance() = {};
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

TEST_F(FmathTest, RealMaximumIsFourUlpsBelowTheLargestDouble) {
  EXPECT_EQ(std::bit_cast<uint64_t>(RealMaximum), 0x7FEFFFFFFFFFFFFBu);
  double largest = DBL_MAX;
  // Each step toward zero lowers the bit pattern by one: DBL_MAX ends in ...FFFF, and four steps
  // down give ...FFFB, the pattern expected above.
  for (int step = 0; step < 4; ++step) largest = std::nextafter(largest, 0.0);
  EXPECT_EQ(RealMaximum, largest);
  EXPECT_DOUBLE_EQ(RealMaximum, 1.797693134862315e308);
}

// One guarded call with the value and the error code it must produce. The call is stored
// unevaluated, so it runs inside the test, after the fixture has reset the state.
struct GuardedCase {
  const char* name;
  std::function<double()> call;
  double expected;
  double relativeTolerance;  // 0: the result must be exactly `expected`
  int32_t code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const GuardedCase& c, std::ostream* os) { *os << c.name; }

const double kInf = std::numeric_limits<double>::infinity();

// Many rows sit on both sides of a limit. SafeExp(709.78) is still computed, while 710 gives
// RealMaximum; SafeExp(-709) gives 0 with MathUnderflow, although the true value, about 1.2e-308,
// is a representable subnormal. In PowerProductOverflows even the exponent 1e308 * ln(1e300),
// about 6.9e310, does not fit a double. IntegerPower(1e-200, -2) would pass through 1e-400, which
// rounds to 0, so the row expects the overflow result instead of a division by zero.
const GuardedCase kGuardedCases[] = {
    {"LnOfZero", [] { return SafeLn(0); }, -RealMaximum, 0, MathSingularity},
    {"LnOfNegative", [] { return SafeLn(-1); }, -RealMaximum, 0, MathDomainError},
    {"LnOfE", [] { return SafeLn(std::exp(1.0)); }, 1, 1e-15, MathOk},
    {"Log10Of100", [] { return SafeLog10(100); }, 2, 1e-15, MathOk},
    {"Log10OfZero", [] { return SafeLog10(0); }, -RealMaximum, 0, MathSingularity},
    {"Log10OfNegative", [] { return SafeLog10(-5); }, -RealMaximum, 0, MathDomainError},
    {"ExpAboveLimit", [] { return SafeExp(710); }, RealMaximum, 0, MathOverflow},
    {"ExpBelowLimit", [] { return SafeExp(-709); }, 0, 0, MathUnderflow},
    {"ExpJustBelowLimit", [] { return SafeExp(709.78); }, std::exp(709.78), 0, MathOk},
    {"ExpAtUpperLimit", [] { return SafeExp(ExpArgumentMaximum); }, 1.79769313486227e308, 1e-12,
     MathOk},
    {"PowerZeroToZero", [] { return SafePower(0, 0); }, 1, 0, MathOk},
    {"PowerZeroToPositive", [] { return SafePower(0, 2); }, 0, 0, MathOk},
    {"PowerZeroToNegative", [] { return SafePower(0, -1); }, RealMaximum, 0, MathSingularity},
    {"PowerToOne", [] { return SafePower(5, 1); }, 5, 0, MathOk},
    {"PowerNegativeBaseIntegral", [] { return SafePower(-2, 3); }, -8, 0, MathOk},
    {"PowerNegativeBaseFractional", [] { return SafePower(-8, 1.0 / 3); }, 0, 0, MathDomainError},
    {"PowerNegativeBaseHugeIntegral", [] { return SafePower(-2, 4e9); }, 0, 0, MathDomainError},
    {"PowerFractional", [] { return SafePower(2, 0.5); }, std::sqrt(2.0), 1e-15, MathOk},
    {"PowerNegativeIntegral", [] { return SafePower(2, -2); }, 0.25, 0, MathOk},
    {"PowerProductOverflows", [] { return SafePower(1e300, 1e308); }, RealMaximum, 0, MathOverflow},
    {"PowerBeyondExpLimit", [] { return SafePower(10, 400.5); }, RealMaximum, 0, MathOverflow},
    {"PowerBelowExpLimit", [] { return SafePower(0.5, 1e10); }, 0, 0, MathUnderflow},
    {"IntegerPowerLarge", [] { return IntegerPower(10, 400); }, RealMaximum, 0, MathOverflow},
    {"IntegerPowerLargeNegative", [] { return IntegerPower(-10, 309); }, -RealMaximum, 0,
     MathOverflow},
    {"IntegerPowerInverseUnderflows", [] { return IntegerPower(1e-200, -2); }, RealMaximum, 0,
     MathOverflow},
    {"IntegerPowerSmallestExponent", [] { return IntegerPower(-0.5, INT32_MIN); }, RealMaximum, 0,
     MathOverflow},
    {"IntegerPowerOfOneToSmallestExponent", [] { return IntegerPower(1, INT32_MIN); }, 1, 0,
     MathOk},
    {"IntegerPowerOfInfinity", [] { return IntegerPower(kInf, 2); }, RealMaximum, 0, MathOverflow},
    // Computed as 1 / (-1/3)^5, hence rounded.
    {"IntegerPowerOfLargeBase", [] { return IntegerPower(-3, 5); }, -243, 1e-15, MathOk},
    {"IntegerPowerReciprocal", [] { return IntegerPower(4, -3); }, 1.0 / 64, 0, MathOk},
    {"HypotenuseThreeFour", [] { return Hypotenuse(3, 4); }, 5, 0, MathOk},
    {"HypotenuseZero", [] { return Hypotenuse(0, 0); }, 0, 0, MathOk},
    {"HypotenuseHuge", [] { return Hypotenuse(1e300, -1e300); }, std::sqrt(2.0) * 1e300, 1e-15,
     MathOk},
    {"HypotenuseTiny", [] { return Hypotenuse(3e-320, 4e-320); }, 5e-320, 1e-3, MathOk},
    {"HypotenuseBeyondLargest", [] { return Hypotenuse(DBL_MAX, DBL_MAX); }, RealMaximum, 0,
     MathOverflow},
    {"HypotenuseOfInfinity", [] { return Hypotenuse(-kInf, 1); }, kInf, 0, MathOk},
};

// Resets the same state as FmathTest, but is parameterised, so every row of kGuardedCases starts
// with no error code and no flags in each test.
class GuardedFunctionTest : public ::testing::TestWithParam<GuardedCase> {
 protected:
  void SetUp() override {
    FmathStateInstance() = {};
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

TEST_P(GuardedFunctionTest, ReturnsValueAndCode) {
  const GuardedCase& c = GetParam();
  const double result = c.call();
  if (c.relativeTolerance == 0) {
    EXPECT_EQ(result, c.expected);
  } else {
    // The tolerance scales with the expected value. For HypotenuseTiny it is 5e-320 * 1e-3 =
    // 5e-323, about ten steps of the smallest subnormal, since so few bits remain there.
    EXPECT_NEAR(result, c.expected, std::fabs(c.expected) * c.relativeTolerance);
  }
  EXPECT_EQ(LastMathError(), c.code);
}

TEST_P(GuardedFunctionTest, RaisesNoFaultFlag) {
  GetParam().call();
  EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
}

// Raises one flag at a time as the caller's and compares the whole mask for equality, so a flag
// that was lost and a flag that was added both fail.
TEST_P(GuardedFunctionTest, KeepsTheCallersFaultFlagAndAddsNone) {
  for (int callersFlag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
    // Without this, the flag from the previous round would still be up and the equality check
    // would fail for the wrong reason.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(callersFlag);
    GetParam().call();
    EXPECT_EQ(std::fetestexcept(kFaultFlags), callersFlag);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases,
                         GuardedFunctionTest,
                         ::testing::ValuesIn(kGuardedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FmathTest, NanArgumentsRaiseNoFaultFlag) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(SafeExp(nan)));
  EXPECT_TRUE(std::isnan(SafeLn(nan)));
  EXPECT_TRUE(std::isnan(SafeLog10(nan)));
  EXPECT_TRUE(std::isnan(IntegerPower(nan, 3)));
  EXPECT_TRUE(std::isnan(SafePower(nan, 0.5)));
  EXPECT_TRUE(std::isnan(Hypotenuse(nan, 1)));
  // For these two calls only the flags are checked, not the returned values.
  SafePower(1, kInf);
  SafePower(2, nan);
  EXPECT_EQ(std::fetestexcept(kFaultFlags), 0);
}

TEST_F(FmathTest, ClearingFunctionsResetAnEarlierCodeOnSuccess) {
  const std::function<double()> clearing[] = {[] { return SafeExp(1); }, [] { return SafeLn(2); },
                                              [] { return SafeLog10(2); },
                                              [] { return Hypotenuse(1, 1); }};
  for (const auto& call : clearing) {
    // Plants a code first, so that the MathOk read afterwards can only come from the call itself.
    SetMathError(MathOverflow, 0);
    call();
    EXPECT_EQ(LastMathError(), MathOk);
  }
}

// Unlike the functions in the previous test, the power functions write a code only on failure. A
// caller who wants to know about one power call has to reset the code beforehand.
TEST_F(FmathTest, PowerFunctionsKeepAnEarlierCodeOnSuccess) {
  SetMathError(MathDomainError, 0);
  EXPECT_EQ(IntegerPower(2, 3), 8);
  EXPECT_EQ(SafePower(4, 0.5), 2);
  EXPECT_EQ(LastMathError(), MathDomainError);
}

TEST_F(FmathTest, SetMathErrorStoresTheCodeAndReturnsTheValue) {
  EXPECT_EQ(SetMathError(MathUnderflow, 1.5), 1.5);
  EXPECT_EQ(LastMathError(), MathUnderflow);
  EXPECT_EQ(FmathStateInstance().LastMathError, MathUnderflow);
}

TEST_F(FmathTest, Utilities) {
  EXPECT_EQ(SignOf(0.0), 1);
  // Negative zero counts as positive, so the sign bit alone does not decide. TransferSign follows
  // the same rule below: a second argument of -0.0 yields 3, not -3.
  EXPECT_EQ(SignOf(-0.0), 1);
  EXPECT_EQ(SignOf(-1e-300), -1);
  EXPECT_EQ(TransferSign(3, -0.0), 3);
  // The sign of the first argument is discarded; only its magnitude is used.
  EXPECT_EQ(TransferSign(-3, 0.0), 3);
  EXPECT_EQ(TransferSign(3, -2), -3);
  EXPECT_EQ(MinInt(-2, 7), -2);
  EXPECT_EQ(MinReal(1, 2), 1);
  EXPECT_EQ(MaxReal(1, 2), 2);
  // Ties return the second argument, visible through the sign of zero.
  EXPECT_TRUE(std::signbit(MinReal(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(MaxReal(-0.0, 0.0)));
  double a = 1;
  double b = 2;
  SwapReals(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  // None of the helpers above may touch the recorded error code.
  EXPECT_EQ(LastMathError(), MathOk);
}

}  // namespace
}  // namespace numeric
