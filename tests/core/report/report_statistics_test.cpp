#include "core/report/report_statistics.h"

#include <gtest/gtest.h>

#include "core/fitted_state.h"
#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

using testing::FittedState;

constexpr int kLine = 0;
constexpr int kLogistic = 11;

std::vector<std::pair<double, double>> Points(const AppState& state) {
  std::vector<std::pair<double, double>> points;
  for (int i = 1; i <= state.PointCount; ++i) points.emplace_back(state.DataX[i], state.DataY[i]);
  return points;
}

TEST(SortPointsTest, AscendingByXThenByYInPlace) {
  AppState state = FittedState(kLine, {0, 1}, {}, {{3, 1}, {1, 5}, {2, 2}, {1, 4}, {3, 0}});
  SortPoints(state);
  const std::vector<std::pair<double, double>> expected = {{1, 4}, {1, 5}, {2, 2}, {3, 0}, {3, 1}};
  EXPECT_EQ(Points(state), expected);
}

TEST(ReplicateColumnsTest, MeanAndCVAtTheLastPointOfAGroup) {
  AppState state = FittedState(kLine, {0, 1}, {}, {{1, 0.12}, {1, 0.14}, {1, 0.10}, {2, 0.3}});
  const ReplicateTexts texts = ReplicateColumns(state);
  ASSERT_EQ(texts.MeanText.size(), 5u);
  for (int i : {1, 2, 4}) {
    EXPECT_EQ(texts.MeanText[i], QString(12, QLatin1Char(' '))) << i;
    EXPECT_EQ(texts.CVText[i], QString(6, QLatin1Char(' '))) << i;
  }
  EXPECT_EQ(texts.MeanText[3].toStdString(), "      0.1200");
  EXPECT_EQ(texts.CVText[3].toStdString(), " 16.67");
  EXPECT_EQ(state.DataY[1], 0.10);  // sorted first
}

TEST(ReplicateColumnsTest, OnlyExactlyEqualXValuesFormAGroup) {
  AppState state = FittedState(kLine, {0, 1}, {}, {{1.0000001, 0.2}, {1, 0.1}});
  const ReplicateTexts texts = ReplicateColumns(state);
  EXPECT_EQ(texts.MeanText[1].trimmed(), QString());
  EXPECT_EQ(texts.MeanText[2].trimmed(), QString());
}

TEST(ReplicateColumnsTest, UndefinedCVShowsDashesAndRoundingNeverGivesANegativeVariance) {
  // 0.1 three times: the sum of squares minus the squared sum / 3 is -3.5e-18 in doubles.
  AppState state =
      FittedState(kLine, {0, 1}, {}, {{1, 0.1}, {1, 0.1}, {1, 0.1}, {2, -0.2}, {2, 0.2}});
  const ReplicateTexts texts = ReplicateColumns(state);
  EXPECT_EQ(texts.MeanText[3].toStdString(), "      0.1000");
  EXPECT_EQ(texts.CVText[3].toStdString(), "  0.00");
  EXPECT_EQ(texts.MeanText[5].toStdString(), "      0.0000");  // a group whose mean is 0
  EXPECT_EQ(texts.CVText[5].toStdString(), "------");
}

TEST(RSquaredTest, RatioOfSpreadsNeverAboveOne) {
  // Observed 1, 2, 3 (SST 2). Fitted 1, 2, 3: r² 1. Fitted 0, 2, 4 (SSR 8): the reciprocal 0.25.
  AppState exact = FittedState(kLine, {0, 1}, {}, {{1, 1}, {2, 2}, {3, 3}});
  EXPECT_NEAR(*RSquared(exact), 1.0, 1e-15);
  AppState steep = FittedState(kLine, {-2, 2}, {}, {{1, 1}, {2, 2}, {3, 3}});
  EXPECT_NEAR(*RSquared(steep), 0.25, 1e-15);
  AppState flat = FittedState(kLine, {1.5, 0.25}, {}, {{1, 1}, {2, 2}, {3, 3}});
  EXPECT_NEAR(*RSquared(flat), 0.0625, 1e-15);  // SSR 0.125
}

TEST(RSquaredTest, UndefinedWhenAllObservedValuesAreEqualOrTheCurveFails) {
  AppState level = FittedState(kLine, {0, 1}, {}, {{1, 2}, {2, 2}, {3, 2}});
  EXPECT_FALSE(RSquared(level).has_value());
  // exp(1000) overflows at x = 1.
  AppState failing = FittedState(kLogistic, {0, 1, -1000, 0}, {}, {{-1, 1}, {1, 2}});
  numeric::ClearFaultFlags();
  EXPECT_FALSE(RSquared(failing).has_value());
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

}  // namespace
}  // namespace core
