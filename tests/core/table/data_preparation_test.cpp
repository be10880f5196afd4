#include "core/table/data_preparation.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "core/recording_message_boxes.h"

namespace core {
namespace {

constexpr int X = DataTable::kXColumn;
constexpr int Y = DataTable::kYColumn;
enum { kLog10 = 2, kSquareRoot = 4, kReciprocal = 6 };

class ReadDataTableTest : public ::testing::Test {
 protected:
  void SetRow(int row, const char* x, const char* y) {
    table.SetCell(X, row, QString::fromUtf8(x));
    table.SetCell(Y, row, QString::fromUtf8(y));
  }
  // The single error text shown, or "" when nothing was shown.
  QString Read(bool expected) {
    EXPECT_EQ(ReadDataTable(state, table, boxes), expected);
    if (boxes.shown.empty()) return {};
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, u"错误");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    return boxes.shown[0].text;
  }

  AppState state;
  DataTable table;
  testing::RecordingMessageBoxes boxes;
};

TEST_F(ReadDataTableTest, ReadsRowsInOrderIntoIndicesFromOne) {
  SetRow(1, " 1", "0.5 ");
  SetRow(2, "2e1", "-0.25");
  EXPECT_EQ(Read(true), u"");
  EXPECT_EQ(state.PointCount, 2);
  ASSERT_EQ(state.DataX.size(), 3u);
  EXPECT_EQ(state.DataX[1], 1);
  EXPECT_EQ(state.DataY[1], 0.5);
  EXPECT_EQ(state.DataX[2], 20);
  EXPECT_EQ(state.DataY[2], -0.25);
}

TEST_F(ReadDataTableTest, TooFewPairs) {
  EXPECT_EQ(Read(false), u"必须有两对以上数据才能进行回归计算.");
  boxes.shown.clear();
  SetRow(1, "1", "2");
  EXPECT_EQ(Read(false), u"必须有两对以上数据才能进行回归计算.");
  boxes.shown.clear();
  SetRow(2, "2", "3");
  table.ToggleExclusion(2);
  EXPECT_EQ(Read(false), u"必须有两对以上数据才能进行回归计算.");
  EXPECT_EQ(state.PointCount, 1);
}

TEST_F(ReadDataTableTest, ExcludedRowsAreSkippedButSizeTheVectors) {
  SetRow(1, "1", "10");
  SetRow(2, "abc", "");
  SetRow(3, "3", "30");
  table.ToggleExclusion(2);
  EXPECT_EQ(Read(true), u"");
  EXPECT_EQ(state.PointCount, 2);
  ASSERT_EQ(state.DataX.size(), 4u);
  EXPECT_EQ(state.DataX[2], 3);
  EXPECT_EQ(state.DataY[2], 30);
  EXPECT_EQ(state.DataX[3], 0);
  EXPECT_EQ(state.DataY[3], 0);
}

struct RejectionCase {
  const char* name;
  int xTransform;
  int yTransform;
  const char* rows[5][2];
  const char* message;
};

TEST_F(ReadDataTableTest, ReportsTheFirstBadCellInTableOrder) {
  const RejectionCase cases[] = {
      {"blank X between rows",
       0,
       0,
       {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"", "4"}, {"5", "5"}},
       "错误: 您输入的不是有效的数字格式 (X4)"},
      {"X before Y",
       0,
       0,
       {{"1", "1"}, {"a", "b"}, {"", ""}, {"", ""}, {"", ""}},
       "错误: 您输入的不是有效的数字格式 (X2)"},
      {"bad Y",
       0,
       0,
       {{"1", "1"}, {"2", "2"}, {"3", "1,5"}, {"", ""}, {"", ""}},
       "错误: 您输入的不是有效的数字格式 (Y3)"},
      {"blank Y in last row",
       0,
       0,
       {{"1", "1"}, {"2", ""}, {"", ""}, {"", ""}, {"", ""}},
       "错误: 您输入的不是有效的数字格式 (Y2)"},
      {"too large",
       0,
       0,
       {{"1", "1"}, {"1e400", "2"}, {"", ""}, {"", ""}, {"", ""}},
       "错误: 您输入的不是有效的数字格式 (X2)"},
      {"log of zero",
       kLog10,
       0,
       {{"100", "1"}, {"0", "2"}, {"", ""}, {"", ""}, {"", ""}},
       "错误: 不能进行函数转换 (X2)"},
      {"X transform before bad Y",
       kReciprocal,
       0,
       {{"1", "1"}, {"0", "y"}, {"", ""}, {"", ""}, {"", ""}},
       "错误: 不能进行函数转换 (X2)"},
      {"Y square root",
       0,
       kSquareRoot,
       {{"1", "1"}, {"2", "-1"}, {"", ""}, {"", ""}, {"", ""}},
       "错误: 不能进行函数转换 (Y2)"},
  };
  for (const RejectionCase& c : cases) {
    table = DataTable{};
    boxes.shown.clear();
    state.Inputs.XTransform = c.xTransform;
    state.Inputs.YTransform = c.yTransform;
    for (int row = 1; row <= 5; ++row) SetRow(row, c.rows[row - 1][0], c.rows[row - 1][1]);
    EXPECT_EQ(Read(false).toStdString(), c.message) << c.name;
  }
}

TEST_F(ReadDataTableTest, TransformsApplyAfterTheBackground) {
  SetRow(1, "100", "0.09");
  SetRow(2, "4", "0.04");
  state.Inputs.XTransform = kLog10;
  state.Inputs.YTransform = kSquareRoot;
  state.Inputs.SubtractBackground = true;
  state.Inputs.BackgroundText = QStringLiteral(" 0.05 ");
  EXPECT_EQ(Read(false), u"错误: 不能进行函数转换 (Y2)");
  EXPECT_DOUBLE_EQ(state.DataX[1], 2);
  EXPECT_DOUBLE_EQ(state.DataY[1], 0.2);
}

TEST_F(ReadDataTableTest, OverflowWhenSubtractingTheBackgroundIsANumberFormatError) {
  SetRow(1, "1", "1");
  SetRow(2, "2", "1.7e308");
  state.Inputs.SubtractBackground = true;
  state.Inputs.BackgroundText = QStringLiteral("-1.7e308");
  EXPECT_EQ(Read(false), u"错误: 您输入的不是有效的数字格式 (Y2)");
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
}

// A mistyped background was once read as 0 and the fit went on without it.
TEST_F(ReadDataTableTest, ABackgroundThatIsNotANumberStopsTheReading) {
  SetRow(1, "1", "0.5");
  SetRow(2, "2", "0.7");
  const struct {
    bool checked;
    const char* text;
    bool read;
  } cases[] = {
      {true, "0,05", false},      {true, "", false},      {true, " 请输入本底", false},
      {true, "请输入本底", true}, {true, " 0.05 ", true}, {false, "0,05", true},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    state.Inputs.SubtractBackground = c.checked;
    state.Inputs.BackgroundText = QString::fromUtf8(c.text);
    EXPECT_EQ(Read(c.read),
              c.read ? QString() : QStringLiteral("错误: 您输入的不是有效的数字格式 (本底)"))
        << c.text;
  }
}

struct BackgroundCase {
  bool checked;
  const char* text;
  double value;
};

TEST(BackgroundValueTest, NumberOnlyWhenCheckedAndValid) {
  const BackgroundCase cases[] = {
      {true, "请输入本底", 0}, {true, " 0.05 ", 0.05}, {false, "0.05", 0},
      {true, "", 0},           {true, "-1e-2", -0.01}, {true, "0.05x", 0},
  };
  for (const BackgroundCase& c : cases) {
    CalcInputs inputs;
    inputs.SubtractBackground = c.checked;
    inputs.BackgroundText = QString::fromUtf8(c.text);
    EXPECT_DOUBLE_EQ(BackgroundValue(inputs), c.value) << c.text;
  }
}

}  // namespace
}  // namespace core
