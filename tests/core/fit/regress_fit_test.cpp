// The Regress command from the data table on: fitting, the switch to the curve view with
// automatic axes, and the fits that keep the table view.
#include <gtest/gtest.h>

#include <cmath>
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

// Standards for which the 5PL has no finite least-squares curve, and its fit faults.
const std::vector<std::pair<const char*, const char*>> kWithoutFiniteFivePl = {
    {"464", "1.818"}, {"232", "1.899"},  {"116", "1.833"},  {"58", "1.927"},
    {"29", "2.004"},  {"14.5", "1.551"}, {"7.25", "0.865"}, {"3.62", "0.432"}};

// r² of the 4PL curve with parameters p on the points of a state, as the report defines it.
double FourPlRSquared(const AppState& state, const TVector& p) {
  double mean = 0;
  for (int i = 1; i <= state.PointCount; ++i) mean += state.DataY[i] / state.PointCount;
  double ssr = 0, sst = 0;
  for (int i = 1; i <= state.PointCount; ++i) {
    const double f = p[3] + (p[0] - p[3]) / (1 + std::pow(state.DataX[i] / p[2], p[1]));
    ssr += (f - mean) * (f - mean);
    sst += (state.DataY[i] - mean) * (state.DataY[i] - mean);
  }
  return ssr / sst;
}

// Standards for which the 5PL has no finite least-squares curve: every start runs off to an
// ever larger or smaller asymmetry. The message of the fit's failure, whichever it is, says so
// on a line of its own with the 4PL's r², and no curve is drawn.
TEST_F(RegressFitTest, AFivePlWithoutAFiniteSolutionSaysSoUnderItsMessage) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;
    QString message;
    const char* caption;
  };
  const Case cases[] = {
      {"fault", kWithoutFiniteFivePl, ArithmeticFaultText(), "错误"},
      {"not converged",
       {{"3.19616", "1.5837"},
        {"3.19616", "1.5646"},
        {"9.58848", "2.548"},
        {"9.58848", "2.5947"},
        {"28.7654", "2.9968"},
        {"28.7654", "3.0518"},
        {"86.2963", "3.0346"},
        {"86.2963", "3.0598"},
        {"258.889", "3.0933"},
        {"258.889", "3.2331"},
        {"776.667", "2.9954"},
        {"776.667", "3.1536"},
        {"2330", "3.0993"},
        {"2330", "3.0491"}},
       QStringLiteral("程序计算时没有敛到预定的范围"),
       "Info"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.rows);
    state = AppState{};
    state.CurveCode = 13;
    state.Inputs.CurveItem = 5;
    ASSERT_TRUE(Regress().Fitted());
    const double r2 = FourPlRSquared(state, state.Params);

    boxes.shown.clear();
    drawings = 0;
    state = AppState{};
    state.CurveCode = 14;
    state.Inputs.CurveItem = 6;
    const RegressResult result = Regress();
    const QString expected =
        c.message +
        QStringLiteral("\n五参数Logistic拟合没有有限的最优解；四参数Logistic拟合 r² = ") +
        QString::number(r2, 'f', 5);
    EXPECT_EQ(result.Outcome, RegressOutcome::Failed);
    EXPECT_EQ(result.Message, expected);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, expected);
    EXPECT_EQ(boxes.shown[0].caption.toStdString(), c.caption);
    EXPECT_EQ(state.ViewMode, View::Table);
    EXPECT_EQ(drawings, 0);
  }
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

// Nothing of that note is left for a later fit's message.
TEST_F(RegressFitTest, ALaterFaultSaysNothingOfAnEarlierFivePl) {
  Fill({{"464", "1.818"},
        {"232", "1.899"},
        {"116", "1.833"},
        {"58", "1.927"},
        {"29", "2.004"},
        {"14.5", "1.551"},
        {"7.25", "0.865"},
        {"3.62", "0.432"}});
  state.CurveCode = 14;
  state.Inputs.CurveItem = 6;
  ASSERT_FALSE(Regress().Fitted());
  ASSERT_FALSE(state.FourPlWithoutFiniteFivePl.empty());
  Fill({{"4", "1"}, {"4", "2"}});
  state.CurveCode = 100;
  EXPECT_EQ(Regress().Message, ArithmeticFaultText());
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
