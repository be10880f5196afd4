/*
 * Drives real floating-point operations through RunGuarded and checks that division by zero,
 * invalid operations and overflow surface as ArithmeticFault, while underflow does not. The
 * remaining tests exercise ThrowIfFaulted and FaultFlagsWatch directly, by raising flags and
 * reading back which ones are left. The floating-point status flags are state shared between the
 * tests, so they are cleared where a test depends on them or leaves some raised.
 */
#include "numeric/arithmetic_fault.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>

namespace numeric {
namespace {

// Volatile operands keep the compiler from folding the faulting operations away.
volatile double g_zero = 0;
volatile double g_one = 1;
volatile double g_huge = 1e308;
volatile double g_tiny = 1e-300;

struct FaultCase {
  const char* name;
  std::function<double()> operation;
  const char* messagePart;
};

const FaultCase kFaultCases[] = {
    {"DivisionByZero", [] { return g_one / g_zero; }, "division by zero"},
    {"SquareRootOfNegative", [] { return std::sqrt(-g_one); }, "invalid"},
    {"ZeroByZero", [] { return g_zero / g_zero; }, "invalid"},
    {"LogarithmOfNegative", [] { return std::log(-g_one); }, "invalid"},
    {"Overflow", [] { return g_huge * 10; }, "overflow"},
};

class ArithmeticFaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

TEST_P(ArithmeticFaultTest, BecomesArithmeticFaultThroughRunGuarded) {
  const FaultCase& c = GetParam();
  try {
    RunGuarded([&] { return c.operation(); });
    // FAIL returns from the test body, so the flag check after the handler is reached only once
    // the expected exception has been caught.
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_NE(std::string(fault.what()).find(c.messagePart), std::string::npos) << fault.what();
  }
  EXPECT_FALSE(FaultFlagsRaised());
}

INSTANTIATE_TEST_SUITE_P(Faults,
                         ArithmeticFaultTest,
                         ::testing::ValuesIn(kFaultCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RunGuardedTest, UnderflowIsNoFault) {
  // 1e-300 * 1e-300 is 1e-600, far below the smallest subnormal (about 4.9e-324), so it rounds to
  // 0 and raises only underflow and inexact.
  EXPECT_EQ(RunGuarded([] { return g_tiny * g_tiny; }), 0.0);
  EXPECT_FALSE(FaultFlagsRaised());
}

TEST(RunGuardedTest, ClearsStaleFlagsBeforeRunning) {
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_TRUE(FaultFlagsRaised());
  int calls = 0;
  EXPECT_NO_THROW(RunGuarded([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
}

TEST(ThrowIfFaultedTest, ThrowsOnlyWhenAFlagIsRaised) {
  ClearFaultFlags();
  EXPECT_NO_THROW(ThrowIfFaulted());
  std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
  EXPECT_NO_THROW(ThrowIfFaulted());
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_THROW(ThrowIfFaulted(), ArithmeticFault);
  EXPECT_FALSE(FaultFlagsRaised());
  // Also lowers underflow and inexact, which FaultFlagsRaised does not report.
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FaultFlagsWatchTest, ReportsAndLowersOnlyTheFlagsRaisedWhileWatching) {
  ClearFaultFlags();
  {
    FaultFlagsWatch watch;
    volatile double r = g_tiny * g_tiny;  // underflow and inexact: no fault
    (void)r;
    EXPECT_FALSE(watch.TakeNewFaults());
  }
  {
    FaultFlagsWatch watch;
    volatile double r = g_huge * 10;
    (void)r;
    EXPECT_TRUE(watch.TakeNewFaults());
    EXPECT_FALSE(FaultFlagsRaised());
  }
  // A flag raised before the watch is the caller's: neither reported nor lowered.
  volatile double before = g_one / g_zero;
  (void)before;
  {
    FaultFlagsWatch watch;
    volatile double r = g_one / g_zero;
    (void)r;
    // The division flag was already up, so dividing by zero again leaves no new trace for the
    // watch to report.
    EXPECT_FALSE(watch.TakeNewFaults());
    volatile double s = g_zero / g_zero;
    (void)s;
    // 0 / 0 raises FE_INVALID, which was down when the watch began, so this one counts as new.
    EXPECT_TRUE(watch.TakeNewFaults());
  }
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace numeric
