#include "core/window/view_rules.h"

#include <gtest/gtest.h>

#include "core/fit/curve_items.h"

namespace core {
namespace {

struct ViewCase {
  int view;
  bool grid, image, memo, lists, inputs;
  bool b2Visible, b2Enabled, b3Enabled, b8Visible, b8Enabled, b9Visible, b10Enabled;
  const char* button1;
};

TEST(ViewRulesTest, EveryViewShowsItsControls) {
  const ViewCase cases[] = {
      {0, true, false, false, false, true, false, true, true, false, true, true, true,
       "回归/拟合(&R)"},
      {1, false, true, false, false, false, true, true, true, true, true, false, false,
       "数据输入(&R)"},
      {2, false, false, false, true, false, true, false, true, true, true, true, true, "曲线(&R)"},
      {3, false, false, false, true, false, true, true, false, true, true, true, true, "曲线(&R)"},
      {4, false, false, true, false, false, true, true, true, true, false, false, false,
       "曲线(&R)"},
  };
  for (const ViewCase& c : cases) {
    const ViewRules r = ViewRulesFor(static_cast<View>(c.view), 13);
    EXPECT_EQ(r.gridVisible, c.grid) << c.view;
    EXPECT_EQ(r.imageVisible, c.image) << c.view;
    EXPECT_EQ(r.memoVisible, c.memo) << c.view;
    EXPECT_EQ(r.listControlsVisible, c.lists) << c.view;
    EXPECT_EQ(r.listView, c.lists) << c.view;
    EXPECT_EQ(r.button7Default, c.lists) << c.view;
    EXPECT_EQ(r.inputsEnabled, c.inputs) << c.view;
    EXPECT_EQ(r.button2Visible, c.b2Visible) << c.view;
    EXPECT_EQ(r.button3Visible, c.b2Visible) << c.view;
    EXPECT_EQ(r.button2Enabled, c.b2Enabled) << c.view;
    EXPECT_EQ(r.button3Enabled, c.b3Enabled) << c.view;
    EXPECT_EQ(r.button8Visible, c.b8Visible) << c.view;
    EXPECT_EQ(r.button8Enabled, c.b8Enabled) << c.view;
    EXPECT_EQ(r.button9Visible, c.b9Visible) << c.view;
    EXPECT_EQ(r.button10Enabled, c.b10Enabled) << c.view;
    EXPECT_EQ(r.button1Caption.toStdString(), c.button1) << c.view;
  }
}

TEST(ViewRulesTest, ListCaptionsFollowTheDirection) {
  const ViewRules xFromY = ViewRulesFor(View::XFromY, 0);
  EXPECT_EQ(xFromY.label4Caption, u"Y值  ");
  EXPECT_EQ(xFromY.listColumn0Caption, u"Y值");
  EXPECT_EQ(xFromY.listColumn1Caption, u"X值");
  const ViewRules yFromX = ViewRulesFor(View::YFromX, 0);
  EXPECT_EQ(yFromX.label4Caption, u"X值  ");
  EXPECT_EQ(yFromX.listColumn0Caption, u"X值");
  EXPECT_EQ(yFromX.listColumn1Caption, u"Y值");
}

TEST(ViewRulesTest, ReportIsVisibleButDisabledForTheSpline) {
  for (int view : {1, 2, 3}) {
    const ViewRules rules = ViewRulesFor(static_cast<View>(view), 100);
    EXPECT_TRUE(rules.button8Visible) << view;
    EXPECT_FALSE(rules.button8Enabled) << view;
    EXPECT_TRUE(ViewRulesFor(static_cast<View>(view), 101).button8Enabled) << view;
  }
}

TEST(CurveItemsTest, TenItemsWithCodesAndOptionBoxes) {
  struct Expected {
    const char* caption;
    int code;
    bool general, constant;
  };
  const Expected expected[] = {
      {"直线回归", 0, false, false},
      {"二次曲线回归", 2, false, false},
      {"三次曲线回归", 2, false, false},
      {"Logit-log直线回归", 101, false, false},
      {"Logistic曲线拟合 (指数）", 11, true, true},
      {"Logistic曲线拟合 (四参数)", 13, false, false},
      {"Logistic曲线拟合 (五参数)", 14, false, false},
      {"Hill 曲线拟合", 10, false, false},
      {"指数曲线拟合", 5, false, true},
      {"三次样条插值", 100, false, false},
  };
  for (int i = 0; i < kCurveItemCount; ++i) {
    const CurveItem& item = CurveItems()[static_cast<std::size_t>(i)];
    EXPECT_EQ(item.caption.toStdString(), expected[i].caption) << i;
    EXPECT_EQ(item.curveCode, expected[i].code) << i;
    EXPECT_EQ(item.showsGeneralForm, expected[i].general) << i;
    EXPECT_EQ(item.showsConstantTerm, expected[i].constant) << i;
  }
  EXPECT_TRUE(CurveItems()[4].caption.endsWith(QChar(0xFF09)));  // full-width ")"
}

}  // namespace
}  // namespace core
