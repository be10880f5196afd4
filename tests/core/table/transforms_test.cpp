#include "core/table/transforms.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace core {
namespace {

enum { kNone, kLog2, kLog10, kSquare, kSquareRoot, kExponential, kReciprocal };

struct TransformCase {
  int index;
  double input;
  bool succeeds;
  double output;
};

constexpr double kHuge = 1e300;
constexpr double kMax = std::numeric_limits<double>::max();

TEST(TransformsTest, CaptionsInItemOrder) {
  EXPECT_EQ(TransformCaptions(), (QStringList{"不转换", "对数(2为底)", "对数(10为底)", "平方",
                                              "平方根", "指数", "倒数"}));
}

TEST(TransformsTest, ForwardTransforms) {
  const TransformCase cases[] = {
      {kNone, -3, true, -3},
      {kLog2, 8, true, 3},
      {kLog2, 0, false, 0},
      {kLog10, 100, true, 2},
      {kLog10, 0, false, 0},
      {kLog10, -1, false, 0},
      {kSquare, -3, true, 9},
      {kSquare, kHuge, false, 0},
      {kSquare, 1e-200, true, 0},
      {kSquareRoot, 0.04, true, 0.2},
      {kSquareRoot, -0.01, false, 0},
      {kSquareRoot, 0, true, 0},
      {kExponential, 0, true, 1},
      {kExponential, 710, false, 0},
      {kExponential, -800, true, 0},
      {kReciprocal, 4, true, 0.25},
      {kReciprocal, 0, false, 0},
      {kReciprocal, 1e-310, false, 0},
      {7, 5, true, 5},
      {-1, 5, true, 5},
  };
  for (const TransformCase& c : cases) {
    double value = c.input;
    EXPECT_EQ(ApplyTransform(value, c.index), c.succeeds) << c.index << " of " << c.input;
    if (c.succeeds) {
      EXPECT_NEAR(value, c.output, 1e-12) << c.index << " of " << c.input;
    }
  }
}

TEST(TransformsTest, InverseTransforms) {
  const TransformCase cases[] = {
      {kNone, -3, true, -3},           {kLog2, 3, true, 8},
      {kLog2, 1100, false, 0},         {kLog10, 2, true, 100},
      {kLog10, 400, false, 0},         {kLog10, -400, true, 0},
      {kSquare, 9, true, 3},           {kSquare, -1, false, 0},
      {kSquareRoot, -0.2, true, 0.04}, {kSquareRoot, kHuge, false, 0},
      {kExponential, 1, true, 0},      {kExponential, 0, false, 0},
      {kExponential, -2, false, 0},    {kReciprocal, 0.25, true, 4},
      {kReciprocal, 0, false, 0},      {kReciprocal, 1e-310, false, 0},
  };
  for (const TransformCase& c : cases) {
    double value = c.input;
    EXPECT_EQ(UndoTransform(value, c.index), c.succeeds) << c.index << " of " << c.input;
    if (c.succeeds) {
      EXPECT_NEAR(value, c.output, 1e-12) << c.index << " of " << c.input;
    }
  }
}

TEST(TransformsTest, InverseUndoesForward) {
  for (int index = kNone; index <= kReciprocal; ++index) {
    double value = 2.5;
    ASSERT_TRUE(ApplyTransform(value, index));
    ASSERT_TRUE(UndoTransform(value, index));
    EXPECT_NEAR(value, 2.5, 1e-12) << index;
  }
}

TEST(TransformsTest, NeitherRaisesNorClearsTheCallersFaultFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  double value = kMax;
  EXPECT_FALSE(ApplyTransform(value, kSquare));
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
  // The domain tests of a value that is not a number must not raise the invalid flag either.
  for (int index = 0; index <= 6; ++index) {
    value = std::numeric_limits<double>::quiet_NaN();
    ApplyTransform(value, index);
    value = std::numeric_limits<double>::quiet_NaN();
    UndoTransform(value, index);
  }
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));

  volatile double zero = 0;
  volatile double fault = 1 / zero;  // a fault of the caller's own
  (void)fault;
  value = 4;
  EXPECT_TRUE(ApplyTransform(value, kSquareRoot));
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace core
