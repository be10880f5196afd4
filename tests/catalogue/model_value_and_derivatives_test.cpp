// The logistics' value and derivatives in one call against their two functions called one after
// the other, over parameters and doses of every magnitude and sign, zero, infinite and not a
// number: the same bits in the value and every derivative, the same fault flags, the same math
// error state, and a fault thrown exactly where the two functions throw one.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "catalogue/model_operations.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

constexpr int32_t kNoMathError = 99;  // a math error state no function sets

struct Evaluation {
  std::vector<std::uint64_t> Bits;  // the value's, then each derivative's
  bool Thrown = false;
  int Flags = 0;
  int32_t MathError = 0;
};

template <typename F>
Evaluation Evaluate(int parameters, const F& compute) {
  Evaluation e;
  numeric::FmathStateInstance().LastMathError = kNoMathError;
  std::feclearexcept(FE_ALL_EXCEPT);
  TVector D(parameters, 0.0);
  try {
    e.Bits.push_back(std::bit_cast<std::uint64_t>(compute(D)));
    for (double d : D) e.Bits.push_back(std::bit_cast<std::uint64_t>(d));
  } catch (const numeric::ArithmeticFault&) {
    e.Thrown = true;
  }
  e.Flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  e.MathError = numeric::LastMathError();
  std::feclearexcept(FE_ALL_EXCEPT);
  return e;
}

double Draw(std::mt19937& random) {
  switch (std::uniform_int_distribution<int>(0, 19)(random)) {
    case 0:
      return 0;
    case 1:
      return std::uniform_int_distribution<int>(-3, 3)(random);
    case 2:
      return std::numeric_limits<double>::infinity();
    case 3:
      return std::numeric_limits<double>::quiet_NaN();
    default:
      return std::pow(10.0, std::uniform_real_distribution<double>(-14, 14)(random)) *
             (random() % 3 == 0 ? -1 : 1);
  }
}

class ValueAndDerivativesTest : public CatalogueTest, public ::testing::WithParamInterface<int> {};

TEST_P(ValueAndDerivativesTest, GivesTheBitsOfTheValueAndTheDerivativesCalledApart) {
  const ModelOperations* model = FindModel(GetParam());
  ASSERT_NE(model->ValueAndDerivatives, nullptr);
  const int parameters = model->HighParamIndex() + 1;
  std::mt19937 random(GetParam());
  const std::vector<double> doses = {0.0, 5e-8, 1e-7, 0.37, 1.0, 12.5, 1000, -2.5};
  int thrown = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    TVector B(parameters);
    for (double& b : B) b = Draw(random);
    if (trial % 3 == 0) B = {0.05, 1.3, 150, 3.2, 0.55};  // a curve as standards give it
    B.resize(parameters);
    const double x = trial % 2 == 0 ? doses[trial / 2 % doses.size()] : Draw(random);
    const Evaluation apart = Evaluate(parameters, [&](TVector& D) {
      const double y = model->Value(x, B);
      model->Derivatives(model->Value, x, y, B, D);
      return y;
    });
    const Evaluation together =
        Evaluate(parameters, [&](TVector& D) { return model->ValueAndDerivatives(x, B, D); });
    ASSERT_EQ(together.Thrown, apart.Thrown) << "x = " << x << ", trial " << trial;
    thrown += apart.Thrown;
    ASSERT_EQ(together.Bits, apart.Bits) << "x = " << x << ", trial " << trial;
    ASSERT_EQ(together.Flags, apart.Flags) << "x = " << x << ", trial " << trial;
    ASSERT_EQ(together.MathError, apart.MathError) << "x = " << x << ", trial " << trial;
  }
  EXPECT_GT(thrown, 10) << "no midpoint at or below zero was drawn";
}

INSTANTIATE_TEST_SUITE_P(Logistics,
                         ValueAndDerivativesTest,
                         ::testing::Values(13, 14),
                         [](const auto& testInfo) {
                           return testInfo.param == 13 ? "FourPL" : "FivePL";
                         });

}  // namespace
}  // namespace catalogue::testing
