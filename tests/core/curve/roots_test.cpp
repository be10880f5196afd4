#include "core/curve/roots.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/curve/curve.h"
#include "core/fit/spline.h"
#include "core/fit_test_support.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::SetPoints;

double Cubic(double x, double c0, double c1, double c2, double c3) {
  return c0 + x * (c1 + x * (c2 + x * c3));
}

TEST(QuadraticRootsTest, OrderFollowsTheSignOfTheLeadingCoefficient) {
  double r1 = 0, r2 = 0;
  int count = 0;
  // 3 - 4x + x^2 = (x - 1)(x - 3): a positive c2 lists 3 first.
  ASSERT_TRUE(QuadraticRoots(r1, r2, count, 3, -4, 1));
  EXPECT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(r1, 3);
  EXPECT_DOUBLE_EQ(r2, 1);
  ASSERT_TRUE(QuadraticRoots(r1, r2, count, -3, 4, -1));
  EXPECT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(r1, 1);
  EXPECT_DOUBLE_EQ(r2, 3);
}

TEST(QuadraticRootsTest, DegenerateCases) {
  double r1 = 0, r2 = 0;
  int count = -1;
  ASSERT_TRUE(QuadraticRoots(r1, r2, count, 4, -4, 1));  // (x - 2)^2
  EXPECT_EQ(count, 1);
  EXPECT_DOUBLE_EQ(r1, 2);
  EXPECT_DOUBLE_EQ(r2, 2);
  ASSERT_TRUE(QuadraticRoots(r1, r2, count, 6, -2, 1e-9));  // linear part only
  EXPECT_EQ(count, 0);
  EXPECT_DOUBLE_EQ(r1, 3);
  EXPECT_DOUBLE_EQ(r2, 3);
  r1 = r2 = 7;
  EXPECT_FALSE(QuadraticRoots(r1, r2, count, 1, 0, 1));  // x^2 + 1
  EXPECT_EQ(r1, 7);
}

struct CubicCase {
  const char* name;
  double c0, c1, c2, c3;
  int count;
  double r1, r2, r3;
};

TEST(CubicRootsTest, RootsAndTheirOrder) {
  const CubicCase cases[] = {
      {"three roots, c3 > 0", -6, 11, -6, 1, 3, 1, 2, 3},
      {"three roots, c3 < 0", 6, -11, 6, -1, 3, 1, 2, 3},
      {"monotonic, c3 > 0", -2, 1, 0, 1, 1, 1, 1, 1},
      {"monotonic, c3 < 0", 2, -1, 0, -1, 1, 1, 1, 1},
      {"one root beside two extrema", 5, -3, 0, 1, 1, -2.2790187861665, -2.2790187861665,
       -2.2790187861665},
      {"double root at the smaller critical point", -3, 7, -5, 1, 2, 1, 3, 3},
      {"double root at the larger critical point", -9, 15, -7, 1, 2, 1, 3, 3},
  };
  for (const CubicCase& c : cases) {
    SCOPED_TRACE(c.name);
    double r1 = 0, r2 = 0, r3 = 0;
    int count = 0;
    ASSERT_TRUE(CubicRoots(r1, r2, r3, count, c.c0, c.c1, c.c2, c.c3));
    EXPECT_EQ(count, c.count);
    EXPECT_NEAR(r1, c.r1, 1e-7);
    EXPECT_NEAR(r2, c.r2, 1e-7);
    EXPECT_NEAR(r3, c.r3, 1e-7);
  }
}

TEST(CubicRootsTest, TinyLeadingCoefficientsEndWithTheRoot) {
  // Monotonic, with steps of c3 = 3.4e-9 towards a root near 10: the plain walk would need
  // three billion steps.
  double r1 = 0, r2 = 0, r3 = 0;
  int count = 0;
  ASSERT_TRUE(CubicRoots(r1, r2, r3, count, -0.1, 0.01, 0, 3.4e-9));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(Cubic(r1, -0.1, 0.01, 0, 3.4e-9), 0, 1e-9);
  // A cubic fitted to nearly linear data: c3 below the critical-point threshold, so the search
  // widens from the vertex of the quadratic part, ten thousand units away.
  ASSERT_TRUE(CubicRoots(r1, r2, r3, count, -0.1, 0.02, 1e-6, 1e-9));
  EXPECT_NEAR(Cubic(r1, -0.1, 0.02, 1e-6, 1e-9), 0, 1e-9);
  EXPECT_NEAR(r1, 5, 0.01);
}

TEST(CubicRootsTest, SearchesThatLeaveTheDoublesFail) {
  double r1 = 0, r2 = 0, r3 = 0;
  int count = 0;
  // A triple root: the walk from the critical point never sees f change sign against f = 0.
  EXPECT_FALSE(CubicRoots(r1, r2, r3, count, -1, 3, -3, 1));
  // c2 and c3 vanish: the critical point is at infinity.
  EXPECT_FALSE(CubicRoots(r1, r2, r3, count, 1, 2, 0, 0));
}

TEST(CubicBisectTest, StopsWhereDoublesAreSpacedWiderThanTheTolerance) {
  const double root = CubicBisect(2e12, 0, -1e12, 1, 0, 0);
  EXPECT_NEAR(root, 1e12, 1e-3);
  EXPECT_TRUE(std::isnan(CubicBisect(0, INFINITY, -1, 1, 0, 0)));
}

class SplineInverseTest : public FitStateTest {
 protected:
  void SetUp() override {
    FitStateTest::SetUp();
    SetPoints(state, {{0, 0}, {1, 1}, {2, 0}});
    BuildSpline(state);
    state.CurveCode = 100;
  }
  AppState state;
};

TEST_F(SplineInverseTest, KnotResponsesGiveTheKnotExactly) {
  double x = 0;
  ASSERT_TRUE(SplineInverse(state, x, 1));
  EXPECT_EQ(x, 1);
  ASSERT_TRUE(SplineInverse(state, x, 0));
  EXPECT_EQ(x, 0);  // the first matching knot
}

TEST_F(SplineInverseTest, TheLastBracketingIntervalWins) {
  double x = 0;
  ASSERT_TRUE(SplineInverse(state, x, 0.5));
  EXPECT_GT(x, 1);
  EXPECT_LT(x, 2);
  double y = 0;
  ASSERT_TRUE(CurveValue(state, y, x));
  EXPECT_NEAR(y, 0.5, 1e-7);
}

TEST_F(SplineInverseTest, ResponsesOutsideTheKnotsFail) {
  double x = 7;
  EXPECT_FALSE(SplineInverse(state, x, 1.5));
  EXPECT_FALSE(SplineInverse(state, x, -0.1));
  EXPECT_EQ(x, 7);
}

TEST_F(SplineInverseTest, LargeAbscissasEndTheBisection) {
  SetPoints(state, {{1e12, 0}, {1e12 + 4e5, 1}, {1e12 + 8e5, 3}});
  BuildSpline(state);
  double x = 0;
  ASSERT_TRUE(SplineInverse(state, x, 2));
  EXPECT_GT(x, 1e12 + 4e5);
  EXPECT_LT(x, 1e12 + 8e5);
}

}  // namespace
}  // namespace core
