/*
 * Checks the one-dimensional search: BracketMinimum expands from two starting points until a
 * middle point lies no higher than its neighbours, and GoldenSectionSearch narrows down to a
 * minimum and reports a status code. Parabolas with known minima give the expected answers, while
 * a function that falls forever and one that turns into NaN show how the expansion ends when no
 * bracket exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "numeric/arithmetic_fault.h"
#include "optim/marquardt.h"

namespace optim {
namespace {

double ParabolaAtTwo(double r) { return (r - 2.0) * (r - 2.0) + 1.0; }
double ParabolaAtMinusThree(double r) { return (r + 3.0) * (r + 3.0); }
double ParabolaAtZero(double r) { return r * r; }
double EndlessDescent(double r) { return -r; }
double DescentIntoNaN(double r) { return r < 10.0 ? -r : std::numeric_limits<double>::quiet_NaN(); }

TEST(GoldenSectionSearchTest, FindsTheMinimumOfAParabola) {
  double rMin = 0.0;
  double fMin = 0.0;
  // The minimum at 2 lies outside the starting points 0 and 1, so shrinking that interval alone
  // could not find it.
  ASSERT_EQ(GoldenSectionSearch(ParabolaAtTwo, 100, rMin, 0.0, 1.0, 1e-6, fMin), 0);
  EXPECT_NEAR(rMin, 2.0, 1e-5);
  EXPECT_NEAR(fMin, 1.0, 1e-10);
  // Exact equality: fMin must be the value at the returned abscissa, not at a neighbouring trial
  // point.
  EXPECT_EQ(fMin, ParabolaAtTwo(rMin));
}

TEST(GoldenSectionSearchTest, ToleranceBelowSqrtEpsilonIsRaisedToIt) {
  // Without the floor, a zero tolerance could never be met and the search would end on -3.
  double rMin = 0.0;
  double fMin = 0.0;
  ASSERT_EQ(GoldenSectionSearch(ParabolaAtTwo, 100, rMin, 0.0, 1.0, 0.0, fMin), 0);
  EXPECT_NEAR(rMin, 2.0, 1e-6);
}

TEST(GoldenSectionSearchTest, MinimumAtZeroIsNeverLocated) {
  double rMin = 1.0;
  double fMin = 1.0;
  // Even the coarse tolerance of 0.01 is never met, although the abscissa ends within 1e-12 of
  // zero. The outputs still hold the point reached when -3 is returned.
  EXPECT_EQ(GoldenSectionSearch(ParabolaAtZero, 100, rMin, 0.0, 1.0, 0.01, fMin), -3);
  EXPECT_NEAR(rMin, 0.0, 1e-12);
  EXPECT_EQ(fMin, ParabolaAtZero(rMin));
}

struct BracketCase {
  const char* name;
  TLineFunc f;
  double a;
  double b;
};

void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.name; }

class BracketMinimumTest : public ::testing::TestWithParam<BracketCase> {};

// The points a and b are both input and output. Whatever their initial order or the direction of
// descent, they must come back ascending with c, and each function value must belong to its final
// point.
TEST_P(BracketMinimumTest, EnclosesALowerMiddlePoint) {
  const BracketCase& c = GetParam();
  double a = c.a;
  double b = c.b;
  double cc = 0.0;
  double fa = 0.0;
  double fb = 0.0;
  double fc = 0.0;
  BracketMinimum(c.f, a, b, cc, fa, fb, fc);
  EXPECT_LT(a, cc);
  EXPECT_TRUE((a < b && b < cc)) << a << " " << b << " " << cc;
  EXPECT_LE(fb, fa);
  EXPECT_LE(fb, fc);
  EXPECT_EQ(fa, c.f(a));
  EXPECT_EQ(fb, c.f(b));
  EXPECT_EQ(fc, c.f(cc));
}

// Backward and ArgumentsSwapped start uphill, for example 9 at 0 and 16 at 1, so the search has to
// turn round. In FirstStepOvershoots the minimum at 2 already lies between 0 and 3.5.
INSTANTIATE_TEST_SUITE_P(Cases,
                         BracketMinimumTest,
                         ::testing::Values(BracketCase{"Forward", ParabolaAtTwo, 0.0, 1.0},
                                           BracketCase{"FarForward", ParabolaAtTwo, -50.0, -49.0},
                                           BracketCase{"Backward", ParabolaAtMinusThree, 0.0, 1.0},
                                           BracketCase{"ArgumentsSwapped", ParabolaAtTwo, 1.0, 0.0},
                                           BracketCase{"FirstStepOvershoots", ParabolaAtTwo, 0.0,
                                                       3.5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BracketMinimumExpansionTest, OverflowingAbscissaIsAnArithmeticFault) {
  double a = 0.0;
  double b = 1.0;
  double c = 0.0;
  double fa = 0.0;
  double fb = 0.0;
  double fc = 0.0;
  // The function falls without end, so the trial abscissa keeps growing until it overflows; that
  // must surface as an exception with the flags lowered.
  EXPECT_THROW(BracketMinimum(EndlessDescent, a, b, c, fa, fb, fc), numeric::ArithmeticFault);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST(BracketMinimumExpansionTest, NaNObjectiveEndsTheExpansion) {
  double a = 0.0;
  double b = 1.0;
  double c = 0.0;
  double fa = 0.0;
  double fb = 0.0;
  double fc = 0.0;
  // Ordered comparisons with NaN are false, so no further descent is seen once a trial point
  // reaches 10. That point stays in c, while b keeps a finite value.
  BracketMinimum(DescentIntoNaN, a, b, c, fa, fb, fc);
  EXPECT_LT(b, 10.0);
  EXPECT_GE(c, 10.0);
  EXPECT_TRUE(std::isnan(fc));
}

}  // namespace
}  // namespace optim
