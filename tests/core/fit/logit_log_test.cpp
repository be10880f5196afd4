#include "core/fit/logit_log.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::RecordingMessageBoxes;
using testing::SetPoints;

class LogitLogTest : public FitStateTest {
 protected:
  AppState state;
  RecordingMessageBoxes boxes;
};

TEST_F(LogitLogTest, ZeroPointsGiveTheMeanAndTheRestIsLinearised) {
  SetPoints(state, {{0, 2.0}, {10, 1.05}, {0, 2.2}, {100, 0.42}});
  ASSERT_TRUE(FitLogitLog(state, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_DOUBLE_EQ(state.ZeroDoseMean, 2.1);
  ASSERT_EQ(state.PointCount, 2);
  EXPECT_NEAR(state.DataX[1], 1, 1e-15);
  EXPECT_NEAR(state.DataY[1], 0, 1e-15);
  EXPECT_NEAR(state.DataX[2], 2, 1e-15);
  EXPECT_NEAR(state.DataY[2], std::log(0.2 / 0.8), 1e-14);
  // Two points: the line through them.
  ASSERT_EQ(state.Params.size(), 4u);
  EXPECT_NEAR(state.Params[1], std::log(0.25), 1e-13);
  EXPECT_NEAR(state.Params[0], -std::log(0.25), 1e-13);
  EXPECT_EQ(state.Params[2], 0);
  EXPECT_EQ(state.Params[3], 0);
}

TEST_F(LogitLogTest, RecoversTheLineOfExactData) {
  const double a = 2.0, b = -1.5, top = 1.8;
  SetPoints(state, {{0, top}, {1e-8, top}});
  for (double x : {1.0, 3.0, 10.0, 30.0, 100.0}) {
    const double logit = a + b * std::log10(x);
    state.DataX.push_back(x);
    state.DataY.push_back(top / (1 + std::exp(-logit)));
    ++state.PointCount;
  }
  ASSERT_TRUE(FitLogitLog(state, boxes));
  EXPECT_EQ(state.PointCount, 5);
  EXPECT_NEAR(state.Params[0], a, 1e-12);
  EXPECT_NEAR(state.Params[1], b, 1e-12);
}

TEST_F(LogitLogTest, RejectsDataWithoutAUsableZeroPoint) {
  struct RejectCase {
    std::vector<std::pair<double, double>> points;
    const char* text;
  };
  const RejectCase cases[] = {
      {{{1, 2}, {10, 1}}, "必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归"},
      {{{0, 1}, {0, -1}, {10, 0.5}}, "X值为0的点, 其Y值不能为0"},
  };
  for (const RejectCase& c : cases) {
    boxes.shown.clear();
    numeric::NewVector(state.DataX, static_cast<int>(c.points.size()));
    numeric::NewVector(state.DataY, static_cast<int>(c.points.size()));
    state.PointCount = static_cast<int>(c.points.size());
    for (int k = 1; k <= state.PointCount; ++k) {
      state.DataX[k] = c.points[k - 1].first;
      state.DataY[k] = c.points[k - 1].second;
    }
    EXPECT_FALSE(FitLogitLog(state, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption.toStdString(), "错误");
    EXPECT_EQ(boxes.shown[0].text.toStdString(), c.text);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(state.PointCount, static_cast<int>(c.points.size()));  // data left as read
  }
}

TEST_F(LogitLogTest, UnusablePointsAreArithmeticFaults) {
  const std::vector<std::vector<std::pair<double, double>>> cases = {
      {{0, 2}, {10, 2}, {100, 1}},   // p = 1: division by zero
      {{0, 2}, {10, 3}, {100, 1}},   // p > 1: logarithm of a negative number
      {{0, 2}, {10, 0}, {100, 1}},   // p = 0: logarithm of zero
      {{0, 2}, {-10, 1}, {100, 1}},  // negative X: the fallback's square overflows
      {{0, 2}, {10, 1}},             // one point: no line
      {{0, 2}, {0, 2.2}},            // no point at all
  };
  for (const auto& points : cases) {
    numeric::NewVector(state.DataX, static_cast<int>(points.size()));
    numeric::NewVector(state.DataY, static_cast<int>(points.size()));
    state.PointCount = static_cast<int>(points.size());
    for (int k = 1; k <= state.PointCount; ++k) {
      state.DataX[k] = points[k - 1].first;
      state.DataY[k] = points[k - 1].second;
    }
    EXPECT_THROW(FitLogitLog(state, boxes), numeric::ArithmeticFault) << points.size();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(numeric::FaultFlagsRaised());
  }
}

}  // namespace
}  // namespace core
