// The increasing exponential's estimate step (code 5).
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using ExponentialEstimate = CatalogueTest;

constexpr double kRate = 0.5;

// Responses B1 (1 - exp(-kRate X)) with B1 = 1.1 times the largest of them, so that the
// estimate's transform ln(1 - Y / B1) lies exactly on the line -kRate X.
Points ExactForItsOwnLevel(double offset = 0.0) {
  // Here exp(-kRate X) is 1/11, so the response is 2 * 10/11 and 1.1 times it gives back the level
  // 2 exactly. ln 11 / 0.5 is about 4.8, above the other X values, which makes this the largest
  // response.
  const double xMax = std::log(11.0) / kRate;
  const double level = 2.0;
  Points points;
  // xMax must stay last: the tests read the largest response as Y[N].
  for (double x : {0.5, 1.0, 2.0, 3.0, xMax}) {
    points.Add(x, offset + level * (1 - std::exp(-kRate * x)));
  }
  return points;
}

TEST_F(ExponentialEstimate, WithoutConstantTermLevelIsTenPercentAboveTheLargestResponse) {
  Points points = ExactForItsOwnLevel();
  SelectModel(5, Options());
  TVector B = MakeParams(2, {-7, 0, 0});
  TMatrix unused;
  ASSERT_EQ(EstimateParams(points.X, points.Y, points.N, B, unused), 0);
  EXPECT_EQ(B[0], -7);  // neither read nor written
  EXPECT_DOUBLE_EQ(B[1], 1.1 * points.Y[points.N]);
  EXPECT_NEAR(B[2], kRate, 1e-12);
}

TEST_F(ExponentialEstimate, ConstantTermStartsAtNinetyPercentOfTheSmallestResponse) {
  Points points = MakePoints({{0, 0.5}, {1, 1.2}, {2, 1.6}, {4, 1.9}});
  SelectModel(5, Options(1));
  TVector B = MakeParams(2, {});
  TMatrix unused;
  ASSERT_EQ(EstimateParams(points.X, points.Y, points.N, B, unused), 0);
  EXPECT_DOUBLE_EQ(B[0], 0.9 * 0.5);
  // The level comes from the largest response itself, 1.1 * 1.9 = 2.09, without first subtracting
  // the constant term.
  EXPECT_DOUBLE_EQ(B[1], 1.1 * 1.9);
  EXPECT_GT(B[2], 0);
}

TEST_F(ExponentialEstimate, TransformSubtractsTheConfirmedStartingLevel) {
  const double offset = 0.75;
  Points points = ExactForItsOwnLevel(offset);
  const double level = 1.1 * (points.Y[points.N] - offset);
  RecordingPrompt prompt;
  prompt.Answer = [&](int index, std::span<double> values) {
    if (index == 0) {
      values[0] = offset;
      values[1] = level;
    }
  };
  ScopedPrompt scoped(prompt);
  SelectModel(5, Options(1));
  TVector B = MakeParams(2, {});
  TMatrix unused;
  ASSERT_EQ(prompt.Run([&] { return EstimateParams(points.X, points.Y, points.N, B, unused); }), 0);
  EXPECT_EQ(B[0], offset);
  EXPECT_EQ(B[1], level);
  EXPECT_NEAR(B[2], kRate, 1e-12);
}

// Both levels are written before the line is tried, 0.9 * 0.5 = 0.45 and 1.1 * 0.7 = 0.77, so they
// change even though the line fails. The rate depends on the slope and keeps its old 3.5.
TEST_F(ExponentialEstimate, AllXEqualKeepsTheRateAndReturnsTheLineCode) {
  Points points = MakePoints({{1, 0.5}, {1, 0.7}});
  SelectModel(5, Options(1));
  TVector B = MakeParams(2, {0, 0, 3.5});
  TMatrix unused;
  EXPECT_EQ(EstimateParams(points.X, points.Y, points.N, B, unused), -1);
  EXPECT_DOUBLE_EQ(B[0], 0.45);
  EXPECT_DOUBLE_EQ(B[1], 0.77);
  EXPECT_EQ(B[2], 3.5);
}

}  // namespace
}  // namespace catalogue::testing
