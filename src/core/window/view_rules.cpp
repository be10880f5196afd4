#include "core/window/view_rules.h"

#include "core/fit/curve_codes.h"

namespace core {

namespace {

QString Button1Caption(int viewMode) {
  switch (viewMode) {
    case 0:
      return QStringLiteral("回归/拟合(&R)");
    case 1:
      return QStringLiteral("数据输入(&R)");
    default:
      return QStringLiteral("曲线(&R)");
  }
}

}  // namespace

ViewRules ViewRulesFor(int viewMode, int curveCode) {
  const int v = viewMode;
  ViewRules rules;
  rules.gridVisible = v == 0;
  rules.imageVisible = v == 1;
  rules.memoVisible = v == 4;
  rules.listView = v == 2 || v == 3;
  rules.listControlsVisible = rules.listView;
  rules.inputsEnabled = v == 0;
  rules.button2Visible = v > 0;
  rules.button3Visible = v > 0;
  rules.button2Enabled = v != 2;
  rules.button3Enabled = v != 3;
  rules.button7Default = rules.listView;
  rules.button8Visible = v > 0;
  rules.button8Enabled = curveCode != kSplineCode && v != 4;
  rules.button9Visible = v == 0 || rules.listView;
  rules.button10Enabled = v != 1 && v != 4;
  rules.button1Caption = Button1Caption(v);
  if (v == 2) {
    rules.label4Caption = QStringLiteral("Y值  ");
    rules.listColumn0Caption = QStringLiteral("Y值");
    rules.listColumn1Caption = QStringLiteral("X值");
  } else if (v == 3) {
    rules.label4Caption = QStringLiteral("X值  ");
    rules.listColumn0Caption = QStringLiteral("X值");
    rules.listColumn1Caption = QStringLiteral("Y值");
  }
  return rules;
}

}  // namespace core
