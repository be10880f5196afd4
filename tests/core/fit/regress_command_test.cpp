#include "core/fit/regress_command.h"

#include <gtest/gtest.h>

#include "core/recording_message_boxes.h"

namespace core {
namespace {

TEST(RegressCommandTest, EmptyTableShowsTheReadingMessageAndChangesNothing) {
  AppState state;
  testing::RecordingMessageBoxes boxes;
  const RegressResult result = RegressCommand(state, DataTable{}, boxes);
  EXPECT_EQ(result.Outcome, RegressOutcome::Rejected);
  EXPECT_EQ(result.Message, u"必须有两对以上数据才能进行回归计算.");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, u"必须有两对以上数据才能进行回归计算.");
  EXPECT_EQ(state.ViewMode, View::Table);
}

TEST(RegressCommandTest, FromOtherViewsStepsBackWithoutReading) {
  const std::pair<View, View> transitions[] = {{View::Curve, View::Table},
                                               {View::XFromY, View::Curve},
                                               {View::YFromX, View::Curve},
                                               {View::Report, View::Curve}};
  for (const auto& [from, to] : transitions) {
    AppState state;
    state.ViewMode = from;
    testing::RecordingMessageBoxes boxes;
    const RegressResult result = RegressCommand(state, DataTable{}, boxes);
    EXPECT_EQ(result.Outcome, RegressOutcome::SteppedBack);
    EXPECT_TRUE(result.Message.isEmpty());
    EXPECT_EQ(state.ViewMode, to);
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST(RegressCommandTest, ArithmeticFaultTextEndsInABlank) {
  EXPECT_EQ(ArithmeticFaultText(), u"回归计算时出现运算错误, 可能您的数据不适合此回归模型. ");
}

struct KeysCase {
  ModifierKeys keys;
  double upper, lower;
  bool ask;
};

TEST(InitialEstimateSettingsTest, ModifierKeysOnTheRegressButton) {
  const KeysCase cases[] = {
      {{false, false, false}, 0.05, 0.05, false}, {{true, false, false}, 1.0, 0.05, false},
      {{false, true, false}, 0.05, 1.0, false},   {{true, true, false}, 1.0, 1.0, false},
      {{false, false, true}, 0.05, 0.05, false},  {{false, true, true}, 0.05, 0.05, true},
      {{true, true, true}, 1.0, 0.05, true},
  };
  for (const KeysCase& c : cases) {
    EstimateSettings estimates{0.5, 0.5, false};
    SetInitialEstimateSettings(estimates, View::Table, c.keys);
    EXPECT_EQ(estimates.UpperMargin, c.upper);
    EXPECT_EQ(estimates.LowerMargin, c.lower);
    EXPECT_EQ(estimates.AskInitialParams, c.ask);
  }
}

TEST(InitialEstimateSettingsTest, OnlyInTheTableView) {
  EstimateSettings estimates;
  estimates.UpperMargin = 1.0;
  SetInitialEstimateSettings(estimates, View::Curve, ModifierKeys{});
  EXPECT_EQ(estimates.UpperMargin, 1.0);
}

}  // namespace
}  // namespace core
