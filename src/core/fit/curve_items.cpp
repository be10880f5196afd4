#include "core/fit/curve_items.h"

namespace core {

const std::array<CurveItem, kCurveItemCount>& CurveItems() {
  // The polynomials share code 2: the fit takes the degree from the item index (item + 1).
  static const std::array<CurveItem, kCurveItemCount> items = {{
      {QStringLiteral("直线回归"), 0, false, false},
      {QStringLiteral("二次曲线回归"), 2, false, false},
      {QStringLiteral("三次曲线回归"), 2, false, false},
      {QStringLiteral("Logit-log直线回归"), 101, false, false},
      {QStringLiteral("Logistic曲线拟合 (指数）"), 11, true, true},
      {QStringLiteral("Logistic曲线拟合 (四参数)"), 13, false, false},
      {QStringLiteral("Logistic曲线拟合 (五参数)"), 14, false, false},
      {QStringLiteral("Hill 曲线拟合"), 10, false, false},
      {QStringLiteral("指数曲线拟合"), 5, false, true},
      {QStringLiteral("三次样条插值"), 100, false, false},
  }};
  return items;
}

}  // namespace core
