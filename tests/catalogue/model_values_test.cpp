// Model values against the equations written out independently, including the limit branches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

// B is listed from index 0 whatever the model's range. Expected is worked out when the table is
// built, without calling the model.
struct ValueCase {
  const char* Name;
  int Code;
  TVector Options;
  std::vector<double> B;
  double X;
  double Expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.Name; }

class Value : public CatalogueTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(Value, MatchesTheEquation) {
  const ValueCase& c = GetParam();
  SelectModel(c.Code, c.Options);
  TVector B;
  // The vector gets the full length of the selected model before the listed numbers are copied in,
  // so a case must not list more than High + 1 of them.
  numeric::NewVector(B, HighParamIndex());
  std::copy(c.B.begin(), c.B.end(), B.begin());
  // The margin is relative. Where 0 is expected, as for Hill at X = 0, that term vanishes and only
  // 1e-300 remains, so the model has to return practically an exact zero.
  EXPECT_NEAR(ModelValue(c.X, B), c.Expected, 1e-12 * std::fabs(c.Expected) + 1e-300);
}

// The cases without a constant term pass 0 for b0 although their B[0] is 7, which shows that the
// model ignores that entry. With n = 1 this is the plain logistic.
double Logistic(double x, double b0, double b1, double a, double b, double n) {
  return b0 + (b1 - b0) / std::pow(1 + std::exp(-a * x + b), n);
}

// With the default n of 1 this is the four-parameter curve, and at x = C it gives the midpoint of
// A and D. The table calls it for positive x only: a negative ratio with a non-integer exponent
// would make pow return NaN, so the limit cases give their expected numbers directly.
double FourPl(double x, double A, double B, double C, double D, double n = 1) {
  return D + (A - D) / std::pow(1 + std::pow(x / C, B), n);
}

// Near X = 0 a positive slope sends the power to 0 and the value to A, here 2; a negative slope
// sends it to infinity and the value to D, here 0.1. A zero slope also counts as D, although a
// power of 1 would give the midpoint 1.05. Likewise Hill with exponent 0 gives 2.8 at X = 0, not
// 1.4. For X = -5 with slope 1 the ratio is -0.05, so the value is 0.1 + 1.9 / 0.95 = 2.1.
INSTANTIATE_TEST_SUITE_P(
    Models,
    Value,
    ::testing::Values(
        ValueCase{"Line", 0, Options(), {1.5, -2}, 2.5, -3.5},
        ValueCase{"Cubic", 2, Options(3), {0.5, 1.2, -0.3, 0.02}, 5, 0.5 + 6 - 7.5 + 2.5},
        ValueCase{"ExponentialIgnoresB0", 5, Options(), {9, 2, 0.35}, 3, 2 * (1 - std::exp(-1.05))},
        ValueCase{"ExponentialConstantTerm",
                  5,
                  Options(1),
                  {0.2, 2, 0.35},
                  3,
                  0.2 + 2 * (1 - std::exp(-1.05))},
        ValueCase{"Hill", 10, Options(), {2.8, 80, 1.4}, 40, 2.8 / (1 + std::pow(2.0, 1.4))},
        ValueCase{"HillAtZeroPositiveExponent", 10, Options(), {2.8, 80, 1.4}, 0, 0},
        ValueCase{"HillAtZeroNegativeExponent", 10, Options(), {2.8, 80, -1.4}, 0, 2.8},
        ValueCase{"HillAtZeroZeroExponent", 10, Options(), {2.8, 80, 0}, 0, 2.8},
        ValueCase{"LogisticPlainIgnoresB0",
                  11,
                  Options(),
                  {7, 2.5, 0.8, 4},
                  3,
                  Logistic(3, 0, 2.5, 0.8, 4, 1)},
        ValueCase{"LogisticGeneral",
                  11,
                  Options(0, 1),
                  {7, 2.5, 0.8, 4, 1.5},
                  3,
                  Logistic(3, 0, 2.5, 0.8, 4, 1.5)},
        ValueCase{"LogisticConstantTerm",
                  11,
                  Options(1),
                  {0.1, 2.5, 0.8, 4},
                  6,
                  Logistic(6, 0.1, 2.5, 0.8, 4, 1)},
        ValueCase{"LogisticBoth",
                  11,
                  Options(1, 1),
                  {0.1, 2.5, 0.8, 4, 1.5},
                  6,
                  Logistic(6, 0.1, 2.5, 0.8, 4, 1.5)},
        ValueCase{
            "FourParameter", 13, Options(), {2, 1.3, 100, 0.1}, 37, FourPl(37, 2, 1.3, 100, 0.1)},
        ValueCase{"FourParameterAtZeroRising", 13, Options(), {2, 1.3, 100, 0.1}, 0, 2},
        ValueCase{"FourParameterBelowLimitFalling", 13, Options(), {2, -1.3, 100, 0.1}, -9e-8, 0.1},
        ValueCase{"FourParameterZeroSlope", 13, Options(), {2, 0, 100, 0.1}, 5e-8, 0.1},
        // A negative X is not at the limit: with a non-integer slope the power counts as 0.
        ValueCase{"FourParameterNegativeX", 13, Options(), {2, 1.3, 100, 0.1}, -5, 2},
        ValueCase{"FourParameterNegativeXIntegerSlope",
                  13,
                  Options(),
                  {2, 1, 100, 0.1},
                  -5,
                  0.1 + 1.9 / 0.95},
        ValueCase{"FiveParameter",
                  14,
                  Options(),
                  {0.08, 0.9, 600, 3, 1.8},
                  250,
                  FourPl(250, 0.08, 0.9, 600, 3, 1.8)},
        ValueCase{"FiveParameterAtZero", 14, Options(), {0.08, 0.9, 600, 3, 1.8}, 0, 0.08},
        ValueCase{"FiveParameterAtZeroFalling", 14, Options(), {0.08, -0.9, 600, 3, 1.8}, 0, 3}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace catalogue::testing
