#include "core/plot/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace core {
namespace {

struct ScaleCase {
  const char* name;
  std::vector<double> values;
  double start, end, step;
};

numeric::TVector AtOneUp(const std::vector<double>& values) {
  numeric::TVector vector{0.0};
  vector.insert(vector.end(), values.begin(), values.end());
  return vector;
}

void ExpectScale(const ScaleCase& c) {
  const numeric::TVector values = AtOneUp(c.values);
  double start = -99, end = -99, step = -99;
  AutoScaleAxis(values, static_cast<int>(c.values.size()), start, end, step);
  const double tolerance = 1e-9 * c.step;
  EXPECT_NEAR(start, c.start, tolerance) << c.name;
  EXPECT_NEAR(end, c.end, tolerance) << c.name;
  EXPECT_NEAR(step, c.step, tolerance) << c.name;
}

TEST(AutoScaleAxisTest, RoundsToMultiplesOfAPowerOfTenWithAtLeastFourIntervals) {
  const ScaleCase cases[] = {
      // One interval of 10: the step is divided by five.
      {"0 to 10", {0, 1, 2, 5, 10}, 0, 10, 2},
      // Three intervals of 0.1 from 0.3 to 0.6: halved, and trimmed to the data.
      {"0.35 to 0.55", {0.35, 0.45, 0.55}, 0.35, 0.55, 0.05},
      {"1 to 45", {1, 7, 45, 20}, 0, 50, 10},
      {"negative", {-45, -1}, -50, 0, 10},
      {"unsorted, inside the multiples", {0.8, 0.21, 0.5}, 0.2, 0.8, 0.1},
  };
  for (const ScaleCase& c : cases) ExpectScale(c);
}

// The first step is 10^L with L from the decimal logarithm of the range, which must be exact at
// exact powers of ten: ln(1000) / ln(10) is just below 3 in doubles and would give ten times
// finer steps.
TEST(AutoScaleAxisTest, ExactPowersOfTenTakeTheirOwnExponent) {
  const ScaleCase cases[] = {
      // A negative exact power: L = -1 becomes -2, ten intervals of 0.01.
      {"range 0.1", {0, 0.1}, 0, 0.1, 0.01},
      // L = 3: one interval of 1000, divided by five.
      {"range 1000", {0, 1000}, 0, 1000, 200},
      {"range 1e6", {0, 1e6}, 0, 1e6, 2e5},
  };
  for (const ScaleCase& c : cases) ExpectScale(c);
}

TEST(AutoScaleAxisTest, ValuesFarFromZeroAreScaledWithoutWalkingFromZero) {
  const ScaleCase cases[] = {
      {"a million and one", {1e6, 1e6 + 1}, 1e6, 1e6 + 1, 0.2},
      {"around 1e12", {1e12 + 3, 1e12 + 7, 1e12 + 5}, 1e12 + 3, 1e12 + 7, 1},
      {"around -1e15", {-1e15 - 40, -1e15 - 10}, -1e15 - 40, -1e15 - 10, 5},
  };
  for (const ScaleCase& c : cases) ExpectScale(c);
}

// Concentrations in mol/l: an absolute tolerance of 1e-8 would stop every walk at once and leave
// most of the data off the axis.
TEST(AutoScaleAxisTest, TinyRangesStillCoverTheData) {
  ExpectScale({"picomolar to nanomolar", {1e-12, 5e-10, 1e-9}, 0, 1e-9, 1e-10});
}

TEST(AutoScaleAxisTest, EqualValuesSpreadAroundTheirValue) {
  const ScaleCase cases[] = {
      {"all 3", {3, 3, 3}, 0, 6, 1},
      {"all 0", {0, 0}, -1, 1, 0.5},
      {"all -0.5", {-0.5, -0.5}, -1, 0, 0.2},
  };
  for (const ScaleCase& c : cases) ExpectScale(c);
}

TEST(AutoScaleAxisTest, UnscalableValuesGiveTheUnitRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const ScaleCase cases[] = {
      {"infinite", {1, inf}, 0, 1, 0.2},
      {"range overflows", {-1e308, 1e308}, 0, 1, 0.2},
      {"no values", {}, 0, 1, 0.2},
  };
  for (const ScaleCase& c : cases) ExpectScale(c);
}

TEST(AxisRangeUsableTest, RejectsRangesThatCannotBeDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(AxisRangeUsable(0, 10, 2));
  EXPECT_TRUE(AxisRangeUsable(0, 1, 5));  // a single tick at the start
  EXPECT_FALSE(AxisRangeUsable(10, 0, 2));
  EXPECT_FALSE(AxisRangeUsable(1, 1, 1));
  EXPECT_FALSE(AxisRangeUsable(0, 10, 0));
  EXPECT_FALSE(AxisRangeUsable(0, 10, -1));
  EXPECT_FALSE(AxisRangeUsable(0, 10, 1e-9));  // ten billion ticks
  EXPECT_FALSE(AxisRangeUsable(nan, 10, 1));
  EXPECT_FALSE(AxisRangeUsable(-1e308, 1e308, 1e307));  // the range overflows
}

TEST(CheckAxisRangeTest, NamesWhatKeepsARangeFromBeingDrawn) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double start, end, step;
    AxisRangeFault fault;
  };
  const Case cases[] = {
      {0, 10, 2, AxisRangeFault::None},
      {0, 10, 0.01, AxisRangeFault::None},  // 1000 intervals
      {0, 10, inf, AxisRangeFault::NotFinite},
      {10, 0, 2, AxisRangeFault::StartNotBelowEnd},
      {5, 5, 0, AxisRangeFault::StartNotBelowEnd},  // tested before the step
      {0, 10, 0, AxisRangeFault::StepNotPositive},
      {0, 10, -2, AxisRangeFault::StepNotPositive},
      {0, 10, 0.0099, AxisRangeFault::TooManyIntervals},
      {-1e308, 1e308, 1e307, AxisRangeFault::TooManyIntervals},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckAxisRange(c.start, c.end, c.step), c.fault)
        << c.start << " " << c.end << " " << c.step;
  }
}

}  // namespace
}  // namespace core
