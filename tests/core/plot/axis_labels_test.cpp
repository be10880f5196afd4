#include "core/plot/axis_labels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

constexpr int kLog10 = 2;
constexpr int kSquareRoot = 4;
constexpr int kReciprocal = 6;
constexpr int kLogitLog = 101;

AppState ShowingOwnUnits(int xTransform, int yTransform) {
  AppState state;
  state.Settings.XShowTransformed = false;
  state.Settings.YShowTransformed = false;
  state.Inputs.XTransform = xTransform;
  state.Inputs.YTransform = yTransform;
  return state;
}

TEST(AxisLabelTest, TransformedValuesAsTheyAre) {
  AppState state;
  state.Inputs.XTransform = kLog10;
  state.CurveCode = kLogitLog;
  EXPECT_EQ(XAxisLabel(state, 2).toStdString(), "2");
  EXPECT_EQ(YAxisLabel(state, -0.25).toStdString(), "-0.25");
}

TEST(AxisLabelTest, UndoesTheTransformsForTheUsersOwnUnits) {
  const AppState state = ShowingOwnUnits(kLog10, kSquareRoot);
  EXPECT_EQ(XAxisLabel(state, 2).toStdString(), "100");
  EXPECT_EQ(YAxisLabel(state, 1.5).toStdString(), "2.25");
  const AppState reciprocal = ShowingOwnUnits(kReciprocal, kReciprocal);
  EXPECT_EQ(XAxisLabel(reciprocal, 0).toStdString(), "");  // 1 / 0
  EXPECT_EQ(XAxisLabel(reciprocal, 4).toStdString(), "0.25");
}

TEST(AxisLabelTest, LogitLogLabelsShowConcentrationAndResponse) {
  AppState state = ShowingOwnUnits(0, 0);
  state.CurveCode = kLogitLog;
  state.ZeroDoseMean = 2;
  EXPECT_EQ(XAxisLabel(state, 1).toStdString(), "10");
  EXPECT_EQ(XAxisLabel(state, -2).toStdString(), "0.01");
  EXPECT_EQ(YAxisLabel(state, 0).toStdString(), "1");  // logit 0: half the zero-dose response
  EXPECT_EQ(YAxisLabel(state, std::log(3.0)).toStdString(), "1.5");
}

TEST(AxisLabelTest, ValuesBeyondTheDoublesGiveEmptyLabelsAndNoFault) {
  AppState state = ShowingOwnUnits(kLog10, 0);
  numeric::ClearFaultFlags();
  EXPECT_EQ(XAxisLabel(state, 400).toStdString(), "");
  state.CurveCode = kLogitLog;
  EXPECT_EQ(XAxisLabel(state, 400).toStdString(), "");
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

}  // namespace
}  // namespace core
