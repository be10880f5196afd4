// Gradient checker: every model's analytic derivatives against central differences of its value,
// over Low..High, at a few parameter points and abscissae, under every option setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

// B is listed from index 0 even where the model's range starts at 1. The first number is then a
// filler, such as the 9 of Exponential, and is not checked.
struct GradientCase {
  const char* Name;
  int Code;
  TVector Options;
  std::vector<double> B;
  std::vector<double> X;
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.Name; }

class Gradient : public CatalogueTest, public ::testing::WithParamInterface<GradientCase> {};

// Evaluates whichever model is selected at the time, so SelectModel has to come first. B is taken
// by value, which keeps the shifted parameter away from the caller.
double CentralDifference(double x, TVector B, int k) {
  // The step is relative for large parameters and 1e-6 for those below 1 in size: 150 gives
  // 1.5e-4, while 0.05 or 0 gives 1e-6. Without the floor a zero parameter would give a zero step
  // and a division by zero.
  const double h = 1e-6 * std::max(1.0, std::fabs(B[k]));
  const double saved = B[k];
  B[k] = saved + h;
  const double up = ModelValue(x, B);
  // Both shifts start from the saved value, since B[k] already holds the upward one.
  B[k] = saved - h;
  const double down = ModelValue(x, B);
  return (up - down) / (2 * h);
}

TEST_P(Gradient, MatchesCentralDifferences) {
  const GradientCase& c = GetParam();
  SelectModel(c.Code, c.Options);
  const int high = HighParamIndex();
  TVector B;
  numeric::NewVector(B, high);
  std::copy(c.B.begin(), c.B.end(), B.begin());
  for (double x : c.X) {
    // A new D for each abscissa, so that a derivative left unwritten cannot pass on the result of
    // the previous X.
    TVector D;
    numeric::NewVector(D, high);
    // The derivatives also receive the model's value at the same X and B, so it is computed here
    // first.
    ModelDerivatives(ModelValue, x, ModelValue(x, B), B, D);
    for (int k = LowParamIndex(); k <= high; ++k) {
      const double numeric = CentralDifference(x, B, k);
      // The tolerance is absolute up to a derivative of 1 and relative above it: a slope of 40 may
      // differ by 4e-5.
      EXPECT_NEAR(D[k], numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
          << "x = " << x << ", parameter " << k;
    }
  }
  // Checked after all abscissae, so the points at X = 0 must also get through without a division
  // by zero or an invalid operation.
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

// The doses lie on both sides of C in each case that uses them. In FourParameter 150 equals C,
// where ln(X / C) is 0 and the derivative by the slope vanishes.
const std::vector<double> kDoses = {0.5, 3, 40, 150, 900};

// FourParameterNearZero stays on the limit branch, where the value is A for a positive slope and D
// otherwise. Its slope of 1 is far enough from 0 that a step of 1e-6 cannot cross that jump, which
// would ruin the central difference.
INSTANTIATE_TEST_SUITE_P(
    Models,
    Gradient,
    ::testing::Values(
        GradientCase{"Line", 0, Options(), {1.5, -2}, {-3, 0, 2.5}},
        GradientCase{"Quadratic", 2, Options(2), {1, -2, 0.5}, {-2, 0, 1.5, 4}},
        GradientCase{"Cubic", 2, Options(3), {0.5, 1.2, -0.3, 0.02}, {-2, 0, 1.5, 7}},
        GradientCase{"Exponential", 5, Options(), {9, 2, 0.35}, {0, 0.5, 3, 12}},
        GradientCase{"ExponentialConstantTerm", 5, Options(1), {0.2, 2, 0.35}, {0, 0.5, 3, 12}},
        GradientCase{"ExponentialFalling", 5, Options(1), {1, -3, 1.7}, {0.1, 1, 2}},
        GradientCase{"Hill", 10, Options(), {2.8, 80, 1.4}, {0, 5, 80, 300, 2000}},
        GradientCase{"HillNegativeExponent", 10, Options(), {1.5, 20, -0.8}, {0, 2, 20, 200}},
        GradientCase{"LogisticPlain", 11, Options(0, 0), {0.7, 2.5, 0.8, 4}, {-2, 0, 4, 5, 9}},
        GradientCase{"LogisticGeneral", 11, Options(0, 1), {0.7, 2.5, 0.8, 4, 1.5}, {-2, 0, 5, 9}},
        GradientCase{"LogisticConstantTerm", 11, Options(1, 0), {0.1, 2.5, 0.8, 4}, {-2, 0, 5, 9}},
        GradientCase{"LogisticBoth", 11, Options(1, 1), {0.1, 2.5, 0.8, 4, 1.5}, {-2, 0, 5, 9}},
        GradientCase{"LogisticFalling", 11, Options(1, 1), {3, 0.2, -1.1, -2, 0.6}, {-1, 1, 3}},
        GradientCase{"FourParameter", 13, Options(), {0.05, 1.3, 150, 3.2}, kDoses},
        GradientCase{"FourParameterFalling", 13, Options(), {2, -0.9, 100, 0.1}, kDoses},
        GradientCase{"FourParameterNearZero", 13, Options(), {2, 1, 100, 0.1}, {0, 5e-8}},
        GradientCase{"FiveParameter", 14, Options(), {0.08, 0.9, 600, 3, 1.8}, kDoses},
        GradientCase{"FiveParameterSmallN", 14, Options(), {0.05, 1.6, 120, 3.3, 0.55}, kDoses},
        GradientCase{"FiveParameterFalling", 14, Options(), {3, -1.2, 50, 0.2, 0.7}, kDoses}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace catalogue::testing
