#include "core/window/view_rules.h"

#include "core/fit/curve_codes.h"

namespace core {

namespace {

QString Button1Caption(View view) {
  switch (view) {
    case View::Table:
      return QStringLiteral("回归/拟合(&R)");
    case View::Curve:
      return QStringLiteral("数据输入(&R)");
    default:
      return QStringLiteral("曲线(&R)");
  }
}

}  // namespace

ViewRules ViewRulesFor(View view, int curveCode) {
  const bool table = view == View::Table;
  ViewRules rules;
  rules.gridVisible = table;
  rules.imageVisible = view == View::Curve;
  rules.memoVisible = view == View::Report;
  rules.listView = view == View::XFromY || view == View::YFromX;
  rules.listControlsVisible = rules.listView;
  rules.inputsEnabled = table;
  rules.button2Visible = !table;
  rules.button3Visible = !table;
  rules.button2Enabled = view != View::XFromY;
  rules.button3Enabled = view != View::YFromX;
  rules.button7Default = rules.listView;
  rules.button8Visible = !table;
  rules.button8Enabled = curveCode != kSplineCode && view != View::Report;
  rules.button9Visible = table || rules.listView;
  rules.button10Enabled = view != View::Curve && view != View::Report;
  rules.button1Caption = Button1Caption(view);
  if (view == View::XFromY) {
    rules.label4Caption = QStringLiteral("Y值  ");
    rules.listColumn0Caption = QStringLiteral("Y值");
    rules.listColumn1Caption = QStringLiteral("X值");
  } else if (view == View::YFromX) {
    rules.label4Caption = QStringLiteral("X值  ");
    rules.listColumn0Caption = QStringLiteral("X值");
    rules.listColumn1Caption = QStringLiteral("Y值");
  }
  return rules;
}

}  // namespace core
