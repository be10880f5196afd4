// The Hill model (code 10): its limit at X = 0 and its estimate step.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

class HillModel : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SelectModel(10, Options());
  }

  int Estimate(Points& points, TVector& B) {
    TMatrix unused;
    return EstimateParams(points.X, points.Y, points.N, B, unused);
  }
};

TEST_F(HillModel, DerivativesAtZeroAreTheLimitsOnes) {
  TVector D = MakeParams(2, {9, 9, 9});
  ModelDerivatives(ModelValue, 0, 0, MakeParams(2, {2.8, 80, 1.4}), D);
  EXPECT_EQ(D, MakeParams(2, {0, 0, 0}));
  ModelDerivatives(ModelValue, 0, 2.8, MakeParams(2, {2.8, 80, -1.4}), D);
  EXPECT_EQ(D, MakeParams(2, {1, 0, 0}));
}

// Both points enter the line, the largest response included: with the point at X = 1 alone
// the line would have no slope (ln 1 = 0) and the fit would fail.
TEST_F(HillModel, LargestResponseEntersTheLine) {
  Points points = MakePoints({{1, 0.5}, {10, 1.0}});
  TVector B = MakeParams(2, {});
  ASSERT_EQ(Estimate(points, B), 0);
  const double A = 1.05;
  const double slope = (std::log(A / 1.0 - 1) - std::log(A / 0.5 - 1)) / std::log(10.0);
  const double intercept = std::log(A / 0.5 - 1);
  EXPECT_DOUBLE_EQ(B[0], A);
  EXPECT_NEAR(B[1], std::exp(-intercept / slope), 1e-12);
  EXPECT_NEAR(B[2], -slope, 1e-12);
}

// With the true asymptote confirmed the transform is exact, and the points the line cannot
// take (X <= 0, Y <= 0, Y >= A) are left out instead of spoiling it.
TEST_F(HillModel, PointsOutsideTheTransformAreLeftOut) {
  const double b0 = 2.8, b1 = 80, b2 = 1.4;
  Points points;
  for (double x : {10.0, 40.0, 160.0, 640.0}) points.Add(x, b0 / (1 + std::pow(b1 / x, b2)));
  for (auto [x, y] :
       {std::pair{0.0, 1.0}, {-5.0, 1.0}, {20.0, 0.0}, {20.0, -0.3}, {30.0, b0}, {50.0, 3.5}}) {
    points.Add(x, y);
  }
  RecordingPrompt prompt;
  prompt.Answer = [&](int index, std::span<double> values) {
    if (index == 0) values[0] = b0;
  };
  ScopedPrompt scoped(prompt);
  TVector B = MakeParams(2, {});
  ASSERT_EQ(prompt.Run([&] { return Estimate(points, B); }), 0);
  EXPECT_EQ(B[0], b0);
  EXPECT_NEAR(B[1], b1, 1e-9);
  EXPECT_NEAR(B[2], b2, 1e-12);
  ASSERT_EQ(prompt.Questions.size(), 2u);
  EXPECT_DOUBLE_EQ(prompt.Questions[0].Values[0], 3.5 * 1.05);
}

TEST_F(HillModel, FailedLineLeavesBAsItWas) {
  Points points = MakePoints({{0, 0.5}, {-1, 1.0}, {3, 0}});
  TVector B = MakeParams(2, {4, 5, 6});
  EXPECT_EQ(Estimate(points, B), -1);
  EXPECT_EQ(B, MakeParams(2, {4, 5, 6}));
}

TEST_F(HillModel, ConfirmedValuesAfterAFailedLineReplaceB) {
  Points points = MakePoints({{0, 0.5}});
  RecordingPrompt prompt;
  prompt.Answer = [](int index, std::span<double> values) {
    if (index == 1) values[1] = 50;
  };
  ScopedPrompt scoped(prompt);
  TVector B = MakeParams(2, {4, 5, 6});
  EXPECT_EQ(prompt.Run([&] { return Estimate(points, B); }), -1);
  ASSERT_EQ(prompt.Questions.size(), 2u);
  EXPECT_EQ(prompt.Questions[1].Values, (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(B, MakeParams(2, {4, 50, 6}));
}

}  // namespace
}  // namespace catalogue::testing
