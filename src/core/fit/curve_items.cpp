#include "core/fit/curve_items.h"

#include "core/fit/curve_codes.h"

namespace core {

const std::array<CurveItem, kCurveItemCount>& CurveItems() {
  // The polynomials share one code: the fit takes the degree from the item index (item + 1).
  static const std::array<CurveItem, kCurveItemCount> items = {{
      {QStringLiteral("直线回归"), QStringLiteral("line"), kLineCode, false, false},
      {QStringLiteral("二次曲线回归"), QStringLiteral("quadratic"), kPolynomialCode, false, false},
      {QStringLiteral("三次曲线回归"), QStringLiteral("cubic"), kPolynomialCode, false, false},
      {QStringLiteral("Logit-log直线回归"), QStringLiteral("logit-log"), kLogitLogCode, false,
       false},
      {QStringLiteral("Logistic曲线拟合 (指数）"), QStringLiteral("logistic"), kLogisticCode, true,
       true},
      {QStringLiteral("Logistic曲线拟合 (四参数)"), QStringLiteral("4pl"), kFourPlCode, false,
       false},
      {QStringLiteral("Logistic曲线拟合 (五参数)"), QStringLiteral("5pl"), kFivePlCode, false,
       false},
      {QStringLiteral("Hill 曲线拟合"), QStringLiteral("hill"), kHillCode, false, false},
      {QStringLiteral("指数曲线拟合"), QStringLiteral("exponential"), kIncreasingExponentialCode,
       false, true},
      {QStringLiteral("三次样条插值"), QStringLiteral("spline"), kSplineCode, false, false},
  }};
  return items;
}

int CurveItemNamed(const QString& name) {
  for (int item = 0; item < kCurveItemCount; ++item) {
    if (name.compare(CurveItems()[item].name, Qt::CaseInsensitive) == 0) return item;
  }
  return -1;
}

}  // namespace core
