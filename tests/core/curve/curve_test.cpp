#include "core/curve/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "core/curve_cases.h"
#include "core/fit/spline.h"
#include "core/fit_test_support.h"

namespace core {
namespace {

using testing::CurveCase;
using testing::CurveCases;
using testing::FitStateTest;
using testing::SetPoints;
using testing::StateFor;

class CurveTest : public FitStateTest {};

TEST_F(CurveTest, InversionReturnsTheAbscissaOfEveryCurveType) {
  for (const CurveCase& c : CurveCases()) {
    const AppState state = StateFor(c);
    for (double x : c.xs) {
      SCOPED_TRACE(c.name + " at x = " + std::to_string(x));
      double y = 0;
      ASSERT_TRUE(CurveValue(state, y, x));
      double x1 = NAN, x2 = NAN, x3 = NAN;
      int count = -1;
      ASSERT_TRUE(CurveInverse(state, x1, x2, x3, count, y));
      // The polynomial lists every real root; x must be one of them.
      double nearest = x1;
      if (c.code == 2 && count > 1 && std::fabs(x2 - x) < std::fabs(nearest - x)) nearest = x2;
      if (c.code == 2 && count > 2 && std::fabs(x3 - x) < std::fabs(nearest - x)) nearest = x3;
      EXPECT_NEAR(nearest, x, 1e-6 * std::max(1.0, std::fabs(x)));
      EXPECT_FALSE(numeric::FaultFlagsRaised());
    }
  }
}

TEST_F(CurveTest, StraightLineValues) {
  AppState state;
  state.Params = {0.1, 0.02};
  double y = 0, x1 = 0, x2 = 0, x3 = 0;
  int count = 0;
  ASSERT_TRUE(CurveValue(state, y, 5));
  EXPECT_DOUBLE_EQ(y, 0.2);
  ASSERT_TRUE(CurveInverse(state, x1, x2, x3, count, 0.2));
  EXPECT_DOUBLE_EQ(x1, 5);
}

TEST_F(CurveTest, HillCurveAtZero) {
  AppState state;
  state.CurveCode = 10;
  state.Params = {2.5, 40, 1.7};
  double y = 9;
  ASSERT_TRUE(CurveValue(state, y, 0));
  EXPECT_EQ(y, 0);
  state.Params[2] = 1e-9;
  ASSERT_TRUE(CurveValue(state, y, 0));
  EXPECT_EQ(y, 2.5);
}

TEST_F(CurveTest, SplineContinuesWithTheEndCubicsOutsideTheKnots) {
  AppState state;
  state.CurveCode = 100;
  SetPoints(state, {{0, 0}, {1, 1}, {2, 0}});
  BuildSpline(state);
  double y = 0;
  ASSERT_TRUE(CurveValue(state, y, -1));
  EXPECT_DOUBLE_EQ(y, -1.5 + 0.5);  // 1.5 x - 0.5 x^3
  ASSERT_TRUE(CurveValue(state, y, 3));
  EXPECT_DOUBLE_EQ(y, 13.5 - 27 + 13.5 - 1);  // 0.5 x^3 - 3 x^2 + 4.5 x - 1
}

TEST_F(CurveTest, FaultsAreFailuresThatLeaveTheOutputsAndNoFlags) {
  AppState state;
  state.CurveCode = 13;  // four-parameter logistic between 0.05 and 2.8
  state.Params = {2.8, 1.2, 150, 0.05};
  catalogue::SelectModel(13, TVector(5, 0.0));
  double x1 = 7, x2 = 7, x3 = 7;
  int count = 0;
  for (double y : {3.0, 0.01, 0.05}) {
    EXPECT_FALSE(CurveInverse(state, x1, x2, x3, count, y)) << y;
    EXPECT_EQ(x1, 7);
    EXPECT_FALSE(numeric::FaultFlagsRaised());
  }
  state.CurveCode = 5;  // exp(-B2 x) overflows far left of zero
  state.ModelOptions = TVector(5, 0.0);
  state.Params = {0, 2, 0.3};
  double y = 7;
  EXPECT_FALSE(CurveValue(state, y, -5000));
  EXPECT_EQ(y, 7);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(CurveTest, NoFittedCurveFailsWithoutReadingPastTheParameters) {
  AppState state;
  double y = 7, x1 = 7, x2 = 7, x3 = 7;
  int count = 0;
  for (int code : {0, 2, 5, 10, 11, 13, 14, 100, 101}) {
    state.CurveCode = code;
    EXPECT_FALSE(CurveValue(state, y, 1)) << code;
    EXPECT_FALSE(CurveInverse(state, x1, x2, x3, count, 1)) << code;
  }
  state.CurveCode = 42;  // a code without a curve leaves y alone and succeeds
  EXPECT_TRUE(CurveValue(state, y, 1));
  EXPECT_EQ(y, 7);
  EXPECT_FALSE(CurveInverse(state, x1, x2, x3, count, 1));
}

TEST_F(CurveTest, PolynomialRootsAndCounts) {
  AppState state;
  state.CurveCode = 2;
  state.ModelOptions = {3, 0, 0, 0, 0};
  state.Params = {-6, 11, -6, 1};  // roots 1, 2, 3 at y = 0
  double x1 = 0, x2 = 0, x3 = 0;
  int count = 0;
  ASSERT_TRUE(CurveInverse(state, x1, x2, x3, count, 0));
  EXPECT_EQ(count, 3);
  EXPECT_NEAR(x1, 1, 1e-7);
  EXPECT_NEAR(x2, 2, 1e-7);
  EXPECT_NEAR(x3, 3, 1e-7);
  state.ModelOptions[0] = 2;
  state.Params = {3, -4, 1};  // (x - 1)(x - 3) + y
  ASSERT_TRUE(CurveInverse(state, x1, x2, x3, count, 0));
  EXPECT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(x1, 3);
  EXPECT_DOUBLE_EQ(x2, 1);
  EXPECT_FALSE(CurveInverse(state, x1, x2, x3, count, -2));  // below the vertex
}

}  // namespace
}  // namespace core
