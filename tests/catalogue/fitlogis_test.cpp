// The logistic model in exponential form (code 11): sorting, the points of its linearised fit,
// its failure and the decision on responses beyond the asymptote estimates.
#include "catalogue/fitlogis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

class LogisticModel : public CatalogueTest {
 protected:
  int Estimate(Points& points, TVector& B) {
    TMatrix unused;
    return EstimateParams(points.X, points.Y, points.N, B, unused);
  }
};

double Curve(double x) { return 0.1 + 2.4 / (1 + std::exp(-0.8 * x + 4)); }

TEST_F(LogisticModel, EstimateSortsTheCallersPointsKeepingPairs) {
  Points points = MakePoints({{8, 2.4}, {6, 2.1}, {4, 1.3}, {2, 0.5}, {0, 0.15}});
  SelectModel(11, Options(1));
  TVector B = MakeParams(3, {});
  ASSERT_EQ(Estimate(points, B), 0);
  EXPECT_EQ(points.X, (TVector{0, 0, 2, 4, 6, 8}));
  EXPECT_EQ(points.Y, (TVector{0, 0.15, 0.5, 1.3, 2.1, 2.4}));
}

TEST_F(LogisticModel, SortTakesTheFirstOfEqualSmallestValues) {
  TVector X = {0, 3, 1, 2, 1, 3};
  TVector Y = {0, 10, 20, 30, 40, 50};
  SortPointsByX(X, Y, 5);
  EXPECT_EQ(X, (TVector{0, 1, 1, 2, 3, 3}));
  EXPECT_EQ(Y, (TVector{0, 20, 40, 30, 10, 50}));
  TVector one = {0, 5};
  TVector oneY = {0, 6};
  SortPointsByX(one, oneY, 1);
  EXPECT_EQ(oneY, (TVector{0, 6}));
}

TEST_F(LogisticModel, AsymptotesFollowTheEndResponsesAndTheirDirection) {
  Points falling = MakePoints({{0, 2.0}, {1, 1.5}, {2, 0.6}, {3, 0.2}});
  SelectModel(11, Options(1));
  TVector B = MakeParams(3, {});
  ASSERT_EQ(Estimate(falling, B), 0);
  EXPECT_DOUBLE_EQ(B[0], 2.0 + 1.8 * 0.05);
  EXPECT_DOUBLE_EQ(B[1], 0.2 - 1.8 * 0.05);
  SelectModel(11, Options(0));
  B = MakeParams(3, {7});
  Estimate(falling, B);  // every inner response lies above B1: no line, but B0 is written
  EXPECT_EQ(B[0], 0);
}

// Only the points strictly inside the X range enter the line; with two of them it passes
// through both transformed points.
TEST_F(LogisticModel, LineTakesOnlyTheInnerPoints) {
  Points points;
  for (double x : {1.0, 3.0, 6.0, 9.0}) points.Add(x, Curve(x));
  SelectModel(11, Options(1));
  TVector B = MakeParams(3, {});
  ASSERT_EQ(Estimate(points, B), 0);
  const double range = Curve(9) - Curve(1);
  const double b0 = Curve(1) - 0.05 * range;
  const double b1 = Curve(9) + 0.05 * range;
  const auto z = [&](double x) { return std::log((b1 - b0) / (Curve(x) - b0) - 1); };
  const double slope = (z(6) - z(3)) / 3;
  EXPECT_NEAR(B[2], -slope, 1e-12);
  EXPECT_NEAR(B[3], z(3) - 3 * slope, 1e-12);
}

// The middle point alone, at X = 1, makes the weighted line's determinant exactly zero.
TEST_F(LogisticModel, ThreePointsPassOnlyTheMiddleOne) {
  Points points = MakePoints({{0.5, 0.2}, {1, 1.0}, {2, 2.0}});
  SelectModel(11, Options(1, 1));
  TVector B = MakeParams(4, {0, 0, 11, 12, 13});
  EXPECT_EQ(Estimate(points, B), -1);
  EXPECT_DOUBLE_EQ(B[0], 0.2 - 1.8 * 0.05);
  EXPECT_DOUBLE_EQ(B[1], 2.0 + 1.8 * 0.05);
  EXPECT_EQ(B[2], 11);
  EXPECT_EQ(B[3], 12);
  EXPECT_EQ(B[4], 0.5);
}

TEST_F(LogisticModel, GeneralFormAlwaysStartsWithHalf) {
  Points points;
  for (double x : {0.0, 2.0, 4.0, 6.0, 8.0}) points.Add(x, Curve(x));
  SelectModel(11, Options(0, 1));
  TVector B = MakeParams(4, {0, 0, 0, 0, 3});
  ASSERT_EQ(Estimate(points, B), 0);
  EXPECT_EQ(B[4], 0.5);
}

// A noisy standard curve: the replicate at the largest X reads low, so inner responses lie
// beyond the upper asymptote estimate. They are left out of the line, and the fit converges.
TEST_F(LogisticModel, InnerResponsesBeyondTheAsymptoteEstimatesAreLeftOut) {
  Points noisy;
  for (double x : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}) noisy.Add(x, Curve(x));
  noisy.Add(8.5, 2.55);  // beyond Y[N] plus its margin: 2.4 + 0.05 * range
  noisy.Add(10, 2.40);
  Points without = noisy;
  without.X.erase(without.X.begin() + 11);
  without.Y.erase(without.Y.begin() + 11);
  --without.N;

  SelectModel(11, Options(1));
  TVector B = MakeParams(3, {});
  TVector reference = MakeParams(3, {});
  Points sorted = noisy;
  ASSERT_EQ(Estimate(sorted, B), 0);
  ASSERT_EQ(Estimate(without, reference), 0);
  EXPECT_EQ(B, reference);

  const AppFit fit = FitLikeTheApplication(noisy);
  EXPECT_EQ(fit.Result, 0);
  EXPECT_NEAR(fit.B[0], 0.1, 0.05);
  EXPECT_NEAR(fit.B[1], 2.5, 0.1);
  EXPECT_NEAR(fit.B[2], 0.8, 0.1);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(LogisticModel, ResponsesOnTheConfirmedAsymptotesAreLeftOut) {
  Points points;
  for (double x : {0.0, 2.0, 4.0, 5.0, 6.0, 8.0}) points.Add(x, Curve(x));
  RecordingPrompt prompt;
  prompt.Answer = [&](int index, std::span<double> values) {
    if (index == 0) values[0] = Curve(2);  // the lower asymptote on an inner response
  };
  ScopedPrompt scoped(prompt);
  SelectModel(11, Options(1, 1));
  TVector B = MakeParams(4, {});
  ASSERT_EQ(prompt.Run([&] { return Estimate(points, B); }), 0);
  EXPECT_TRUE(std::isfinite(B[2]));
  EXPECT_TRUE(std::isfinite(B[3]));
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

}  // namespace
}  // namespace catalogue::testing
