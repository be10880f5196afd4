// The Regress command from the data table on: fitting, the switch to the curve view with
// automatic axes, and the fits that keep the table view.
#include <gtest/gtest.h>

#include <vector>

#include "core/fit/regress_command.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::RecordingMessageBoxes;

class RegressFitTest : public FitStateTest {
 protected:
  void Fill(const std::vector<std::pair<const char*, const char*>>& rows) {
    table = DataTable{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      table.SetCell(DataTable::kXColumn, static_cast<int>(r) + 1,
                    QString::fromLatin1(rows[r].first));
      table.SetCell(DataTable::kYColumn, static_cast<int>(r) + 1,
                    QString::fromLatin1(rows[r].second));
    }
  }

  RegressResult Regress() {
    return RegressCommand(state, table, boxes, [this] { ++drawings; });
  }

  AppState state;
  DataTable table;
  RecordingMessageBoxes boxes;
  int drawings = 0;
};

TEST_F(RegressFitTest, AFittedCurveIsDrawnWithAutomaticAxes) {
  Fill({{"0", "0.1"}, {"5", "0.2"}, {"10", "0.3"}});
  state.Settings.XAutoScale = state.Settings.YAutoScale = false;
  const RegressResult result = Regress();
  EXPECT_EQ(result.Outcome, RegressOutcome::Fitted);
  EXPECT_TRUE(result.Message.isEmpty());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(state.ViewMode, View::Curve);
  EXPECT_TRUE(state.Settings.XAutoScale);
  EXPECT_TRUE(state.Settings.YAutoScale);
  EXPECT_EQ(drawings, 1);
  ASSERT_EQ(state.Params.size(), 2u);
  EXPECT_NEAR(state.Params[1], 0.02, 1e-12);
}

TEST_F(RegressFitTest, ANonConvergedFitIsStillDrawnAfterItsNotice) {
  Fill({{"1", "0.98"}, {"2", "1.0"}, {"3", "1.05"}});
  state.CurveCode = 10;
  state.Inputs.CurveItem = 7;
  const RegressResult result = Regress();
  EXPECT_EQ(result.Outcome, RegressOutcome::Fitted);
  EXPECT_EQ(result.Message.toStdString(), "程序计算时没有敛到预定的范围");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption.toStdString(), "Info");
  EXPECT_EQ(state.ViewMode, View::Curve);
  EXPECT_EQ(drawings, 1);
}

TEST_F(RegressFitTest, AnAbandonedOrFaultedFitStaysInTheTable) {
  struct Case {
    int code;
    std::vector<std::pair<const char*, const char*>> rows;
    const char* message;
  };
  const Case cases[] = {
      {101,
       {{"1", "2"}, {"10", "1"}},
       "必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归"},
      {101,
       {{"0", "2"}, {"10", "3"}, {"100", "1"}},
       "回归计算时出现运算错误, 可能您的数据不适合此回归模型. "},
      {100, {{"4", "1"}, {"4", "2"}}, "回归计算时出现运算错误, 可能您的数据不适合此回归模型. "},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    state = AppState{};
    state.CurveCode = c.code;
    Fill(c.rows);
    const RegressResult result = Regress();
    EXPECT_EQ(result.Outcome, RegressOutcome::Failed) << c.code;
    EXPECT_EQ(result.Message.toStdString(), c.message);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.code;
    EXPECT_EQ(boxes.shown[0].text.toStdString(), c.message);
    EXPECT_EQ(state.ViewMode, View::Table);
  }
  EXPECT_EQ(drawings, 0);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(RegressFitTest, APictureThatFaultsLeavesTheCurveFitted) {
  Fill({{"0", "0.1"}, {"5", "0.2"}, {"10", "0.3"}});
  const RegressResult result =
      RegressCommand(state, table, boxes, [] { throw numeric::ArithmeticFault("overflow"); });
  EXPECT_EQ(result.Outcome, RegressOutcome::Fitted);
  EXPECT_EQ(result.Message, ArithmeticFaultText());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, ArithmeticFaultText());
  EXPECT_EQ(state.ViewMode, View::Curve);
}

}  // namespace
}  // namespace core
