#include "core/fit/curve_items.h"

#include <gtest/gtest.h>

#include <set>

#include "core/fit/curve_codes.h"
#include "core/fit/fit_driver.h"

namespace core {
namespace {

// Each name says what its item fits: the curve code and, for the polynomials, the degree that
// the fit takes from the item. A name moved to another row fails here.
TEST(CurveItemsTest, EachNameFitsTheCurveItSays) {
  const struct {
    const char* name;
    int code;
    int degree;  // the polynomial's model option; 0 for the others
  } expected[] = {
      {"line", kLineCode, 0},
      {"quadratic", kPolynomialCode, 2},
      {"cubic", kPolynomialCode, 3},
      {"logit-log", kLogitLogCode, 0},
      {"logistic", kLogisticCode, 0},
      {"4pl", kFourPlCode, 0},
      {"5pl", kFivePlCode, 0},
      {"hill", kHillCode, 0},
      {"exponential", kIncreasingExponentialCode, 0},
      {"spline", kSplineCode, 0},
  };
  std::set<int> items;
  for (const auto& e : expected) {
    const int item = CurveItemNamed(QString::fromLatin1(e.name).toUpper());
    ASSERT_GE(item, 0) << e.name;
    items.insert(item);
    const CurveItem& curve = CurveItems()[static_cast<std::size_t>(item)];
    EXPECT_EQ(curve.curveCode, e.code) << e.name;
    if (e.code == kPolynomialCode) {
      CalcInputs inputs;
      inputs.CurveItem = item;
      EXPECT_EQ(CurveModelOptions(curve.curveCode, inputs)[0], e.degree) << e.name;
    }
  }
  EXPECT_EQ(items.size(), static_cast<std::size_t>(kCurveItemCount));  // every item, once
  EXPECT_EQ(CurveItemNamed(QStringLiteral("spline2")), -1);
  EXPECT_EQ(CurveItemNamed(QString()), -1);
}

}  // namespace
}  // namespace core
