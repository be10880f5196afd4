// The straight line and the polynomial (codes 0 and 2) and the polynomial evaluation.
#include <gtest/gtest.h>

#include "catalogue/models.h"
#include "catalogue/polynom.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using LinearModels = CatalogueTest;

TEST_F(LinearModels, LineThroughTwoPoints) {
  Points points = MakePoints({{1, 3}, {2, 5}});
  SelectModel(0, Options());
  const AppFit fit = FitLikeTheApplication(points);
  ASSERT_EQ(fit.Result, 0);
  EXPECT_DOUBLE_EQ(fit.B[0], 1);
  EXPECT_DOUBLE_EQ(fit.B[1], 2);
  // V holds the inverse of the normal matrix, with no residual variance factored in. For X = 1 and
  // 2 the sums are N = 2, 3 and 5, the determinant is 2 * 5 - 3 * 3 = 1, and the inverse is 5, -3,
  // -3, 2.
  EXPECT_DOUBLE_EQ(fit.V[0][0], 5);
  EXPECT_DOUBLE_EQ(fit.V[0][1], -3);
  EXPECT_DOUBLE_EQ(fit.V[1][1], 2);
}

// Three points at X = 4 give the determinant 3 * 48 - 12 * 12 = 0, so no slope exists and B must
// not be touched.
TEST_F(LinearModels, LineWithAllXEqualFailsAndLeavesB) {
  Points points = MakePoints({{4, 3}, {4, 5}, {4, 6}});
  SelectModel(0, Options());
  TVector B = MakeParams(1, {9, 8});
  TMatrix V;
  numeric::NewMatrix(V, 1, 1);
  EXPECT_EQ(EstimateParams(points.X, points.Y, points.N, B, V), -1);
  EXPECT_EQ(B, MakeParams(1, {9, 8}));
}

TEST_F(LinearModels, DegreeOneKeepsTheQuadratic) {
  Points points = MakePoints({{-1, 2}, {0, 1}, {1, 2}, {2, 5}});  // y = 1 + x^2
  // A degree option of 1 still gives three coefficients, so the lowest polynomial fitted is the
  // quadratic.
  SelectModel(2, Options(1));
  const AppFit fit = FitLikeTheApplication(points);
  ASSERT_EQ(fit.Result, 0);
  ASSERT_EQ(fit.B.size(), 3u);
  EXPECT_NEAR(fit.B[0], 1, 1e-12);
  EXPECT_NEAR(fit.B[1], 0, 1e-12);
  EXPECT_NEAR(fit.B[2], 1, 1e-12);
  EXPECT_NEAR(ModelValue(3, fit.B), 10, 1e-11);
}

TEST_F(LinearModels, CubicFollowsTheDegreeOption) {
  Points points;
  // Six exact points for four coefficients; the missing square term must come out as 0.
  for (double x : {-2.0, -1.0, 0.0, 1.0, 2.0, 3.0}) points.Add(x, 1 - x + 0.5 * x * x * x);
  SelectModel(2, Options(3));
  const AppFit fit = FitLikeTheApplication(points);
  ASSERT_EQ(fit.Result, 0);
  EXPECT_NEAR(fit.B[0], 1, 1e-12);
  EXPECT_NEAR(fit.B[1], -1, 1e-12);
  EXPECT_NEAR(fit.B[2], 0, 1e-12);
  EXPECT_NEAR(fit.B[3], 0.5, 1e-12);
}

// At degree 0 only c[0] counts. The huge X values would show up if a higher coefficient were
// multiplied in.
TEST(PolynomialValue, ConstantWhateverX) {
  const TVector c = {4.25, 100, 100};
  for (double x : {-1e300, -3.0, 0.0, 7.5, 1e300}) EXPECT_EQ(PolynomialValue(c, 0, x), 4.25);
}

TEST(PolynomialValue, HornerOverTheGivenDegree) {
  const TVector c = {1, -2, 0.5, 3};
  // From the top coefficient down: 3 * 2 + 0.5 = 6.5, 6.5 * 2 - 2 = 11, 11 * 2 + 1 = 23. Each step
  // is exact in binary, which permits EXPECT_EQ. The degree argument, not the vector's length,
  // decides where the evaluation starts.
  EXPECT_EQ(PolynomialValue(c, 3, 2), 1 - 4 + 2 + 24);
  EXPECT_EQ(PolynomialValue(c, 2, 2), 1 - 4 + 2);
  EXPECT_EQ(PolynomialValue(c, 3, 0), 1);
}

}  // namespace
}  // namespace catalogue::testing
