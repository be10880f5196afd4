/*
 * Checks straight-line least squares, plain and weighted, on data small enough to solve by hand.
 * Data vectors count from 1, so their element 0 is filler, while the intercept, the slope and the
 * covariance count from 0. The fixture fills its outputs with a marker value, which the failure
 * test looks for afterwards.
 */
#include <gtest/gtest.h>

#include "engine/linear_fit.h"
#include "numeric/matrices.h"

namespace engine {
namespace {

constexpr double kUntouched = -99.0;

class LineFitTest : public ::testing::Test {
 protected:
  TVector m_b = {kUntouched, kUntouched};
  TMatrix m_v = {{kUntouched, kUntouched}, {kUntouched, kUntouched}};
};

TEST_F(LineFitTest, LineThroughTwoPoints) {
  const TVector x = {0, 1, 2};
  const TVector y = {0, 3, 5};
  // The normal matrix is [[2, 3], [3, 5]] with determinant 1, so its inverse [[5, -3], [-3, 2]]
  // comes out exactly.
  ASSERT_EQ(FitLine(x, y, 2, m_b, m_v), 0);
  EXPECT_DOUBLE_EQ(m_b[0], 1.0);
  EXPECT_DOUBLE_EQ(m_b[1], 2.0);
  EXPECT_EQ(m_v, (TMatrix{{5, -3}, {-3, 2}}));
}

TEST_F(LineFitTest, AllXEqualFailsAndLeavesTheOutputs) {
  const TVector x = {0, 4, 4, 4};
  const TVector y = {0, 1, 2, 3};
  const TVector w = {0, 1, 1, 1};
  EXPECT_EQ(FitLine(x, y, 3, m_b, m_v), -1);
  EXPECT_EQ(FitLineWeighted(x, y, w, 3, m_b, m_v), -1);
  EXPECT_EQ(FitLine(x, y, 0, m_b, m_v), -1);
  EXPECT_EQ(m_b, (TVector{kUntouched, kUntouched}));
  EXPECT_EQ(m_v[0][0], kUntouched);
  EXPECT_EQ(m_v[1][1], kUntouched);
}

TEST_F(LineFitTest, OnlyOnePointWithPositiveWeightFails) {
  const TVector x = {0, 1, 2, 3};
  const TVector y = {0, 1, 5, 2};
  const TVector w = {0, 0, 2, 0};
  // The sums of w, wx and wx^2 are 2, 4 and 8: the determinant 2 * 8 - 4 * 4 is 0 and no slope is
  // defined.
  EXPECT_EQ(FitLineWeighted(x, y, w, 3, m_b, m_v), -1);
}

TEST_F(LineFitTest, EqualWeightsScaleOnlyTheCovariance) {
  const TVector x = {0, 0.5, 1.7, 3.1, 4.0, 6.2};
  const TVector y = {0, 1.1, 2.9, 4.2, 6.3, 8.8};
  TVector b(2);
  TMatrix v(2, TVector(2));
  ASSERT_EQ(FitLine(x, y, 5, b, v), 0);

  const TVector ones = {0, 1, 1, 1, 1, 1};
  ASSERT_EQ(FitLineWeighted(x, y, ones, 5, m_b, m_v), 0);
  EXPECT_EQ(m_b, b);
  EXPECT_EQ(m_v, v);

  const double w = 3.0;
  const TVector threes = {0, w, w, w, w, w};
  ASSERT_EQ(FitLineWeighted(x, y, threes, 5, m_b, m_v), 0);
  for (int k = 0; k <= 1; ++k) {
    EXPECT_NEAR(m_b[k], b[k], 1e-14);
    for (int l = 0; l <= 1; ++l) {
      EXPECT_NEAR(m_v[k][l], v[k][l] / w, 1e-15);
    }
  }
}

TEST_F(LineFitTest, WeightsPullTheLineTowardsHeavyPoints) {
  // Three points off one line: a heavy weight on the middle one moves the fit through it.
  const TVector x = {0, 0, 1, 2};
  const TVector y = {0, 0, 2, 2};
  const TVector w = {0, 1, 1e6, 1};
  ASSERT_EQ(FitLineWeighted(x, y, w, 3, m_b, m_v), 0);
  // At the mean x = 1 the line passes through the weighted mean of y, (2e6 + 2) / (1e6 + 2), about
  // 2 - 2e-6; equal weights would give 4/3.
  EXPECT_NEAR(m_b[0] + m_b[1] * 1.0, 2.0, 1e-5);
  EXPECT_NEAR(m_b[1], 1.0, 1e-12);
}

}  // namespace
}  // namespace engine
