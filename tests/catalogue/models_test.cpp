#include "catalogue/models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using Registry = CatalogueTest;

struct RangeCase {
  const char* Name;
  int Code;
  TVector Options;
  int Low;
  int High;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.Name; }

class ParamRange : public CatalogueTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ParamRange, FollowsCodeAndOptions) {
  const RangeCase& c = GetParam();
  SelectModel(c.Code, c.Options);
  EXPECT_EQ(ModelsStateInstance().ModelCode, c.Code);
  EXPECT_EQ(LowParamIndex(), c.Low);
  EXPECT_EQ(HighParamIndex(), c.High);
}

// The polynomial's degree is rounded with halves going to the even neighbour, so 3.5 and 4.5 both
// give 4. A flag counts only when it is exactly 1: 0.9999999 and 2 are both off. Without a
// constant term Low is 1 and the other parameters keep their indices. Hill and the four-parameter
// model have the same range even with both flags set.
INSTANTIATE_TEST_SUITE_P(
    Models,
    ParamRange,
    ::testing::Values(RangeCase{"Line", 0, Options(), 0, 1},
                      RangeCase{"PolynomialDefault", 2, Options(), 0, 2},
                      RangeCase{"PolynomialCubic", 2, Options(3), 0, 3},
                      RangeCase{"PolynomialHalfUpToEven", 2, Options(3.5), 0, 4},
                      RangeCase{"PolynomialHalfDownToEven", 2, Options(4.5), 0, 4},
                      RangeCase{"PolynomialNearest", 2, Options(2.6), 0, 3},
                      RangeCase{"ExponentialPlain", 5, Options(), 1, 2},
                      RangeCase{"ExponentialConstantTerm", 5, Options(1), 0, 2},
                      RangeCase{"ExponentialFlagNotExactlyOne", 5, Options(0.9999999), 1, 2},
                      RangeCase{"Hill", 10, Options(1, 1), 0, 2},
                      RangeCase{"LogisticPlain", 11, Options(0, 0), 1, 3},
                      RangeCase{"LogisticGeneral", 11, Options(0, 1), 1, 4},
                      RangeCase{"LogisticConstantTerm", 11, Options(1, 0), 0, 3},
                      RangeCase{"LogisticBoth", 11, Options(1, 1), 0, 4},
                      RangeCase{"LogisticFlagTwoIsOff", 11, Options(2, 2), 1, 3},
                      RangeCase{"FourParameter", 13, Options(1, 1), 0, 3},
                      RangeCase{"FiveParameter", 14, Options(), 0, 4}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Nothing is selected here: the test checks the state it finds on entry.
TEST_F(Registry, StartsWithTheLineSelected) {
  EXPECT_EQ(ModelsStateInstance().ModelCode, 0);
  EXPECT_EQ(ModelsStateInstance().UpperMargin, 0.05);
  EXPECT_EQ(ModelsStateInstance().LowerMargin, 0.05);
  EXPECT_FALSE(ModelsStateInstance().AskInitialParams);
  EXPECT_EQ(HighParamIndex(), 1);
}

TEST_F(Registry, DegreeNotTakenKeepsThePreviousDegree) {
  SelectModel(2, Options(1));
  EXPECT_EQ(HighParamIndex(), 2);
  // Degree 3 differs from the default 2, so the loop can tell a kept degree from one that was
  // reset.
  SelectModel(2, Options(3));
  for (double notTaken : {1.0, 1.4, 0.5, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), 1e12,
                          std::numeric_limits<double>::infinity()}) {
    SelectModel(2, Options(notTaken));
    EXPECT_EQ(HighParamIndex(), 3) << notTaken;
  }
  // Converting NaN, infinity or 1e12 to a 32-bit integer would normally raise the invalid flag, so
  // such degrees have to be turned down before any conversion.
  EXPECT_FALSE(numeric::FaultFlagsRaised());
  SelectModel(2, Options(2.5));  // halves go to the even neighbour
  EXPECT_EQ(HighParamIndex(), 2);
  // Back to 3, so that the 2 expected next can only come from the rounded 1.5.
  SelectModel(2, Options(3));
  SelectModel(2, Options(1.5));  // rounds to 2, which is taken
  EXPECT_EQ(HighParamIndex(), 2);
}

TEST_F(Registry, OptionsSurviveOtherSelectionsUntilReset) {
  SelectModel(11, Options(1, 1));
  SelectModel(2, Options(3));
  SelectModel(13, Options());
  SelectModel(11, TVector{});  // an empty option vector reads as zeros
  EXPECT_EQ(LowParamIndex(), 1);
  // Zero is not a degree the polynomial takes, so the 3 set earlier stays. The logistic flags
  // differ: zeros overwrite them.
  SelectModel(2, Options());
  EXPECT_EQ(HighParamIndex(), 3);
  ResetModels();
  EXPECT_EQ(ModelsStateInstance().ModelCode, 0);
  SelectModel(2, Options());
  EXPECT_EQ(HighParamIndex(), 2);
}

TEST_F(Registry, LaterSelectionChangesWhatModelValueComputes) {
  // The same four numbers suit both models. At X = C = 100 the four-parameter curve gives 0.1 +
  // 1.9 / 2 = 1.05, and the line reads only the first two, 2 + 1 * 100 = 102.
  const TVector B = MakeParams(3, {2, 1, 100, 0.1});
  SelectModel(13, Options());
  EXPECT_DOUBLE_EQ(ModelValue(100, B), 1.05);
  SelectModel(0, Options());
  EXPECT_DOUBLE_EQ(ModelValue(100, B), 102);
}

TEST_F(Registry, FourParameterWithoutIterationsReturnsTheEstimates) {
  Points fitted = MakePoints({{1, 1.98}, {10, 1.8}, {100, 1.05}, {1000, 0.3}});
  // The estimate and the fit each get their own points, so nothing one does to them can affect the
  // other.
  Points estimated = fitted;
  SelectModel(13, Options());
  TVector expected = MakeParams(3, {});
  TMatrix unused;
  ASSERT_EQ(EstimateParams(estimated.X, estimated.Y, estimated.N, expected, unused), 0);

  const AppFit fit = FitLikeTheApplication(fitted, 0);
  EXPECT_EQ(fit.Result, 0);
  // Exact equality: with an iteration limit of 0 the estimates must come back without even a
  // rounding difference.
  EXPECT_EQ(fit.B, expected);
}

TEST_F(Registry, InitFalseWithTheLineLeavesB) {
  Points points = MakePoints({{1, 3}, {2, 5}, {3, 8}});
  SelectModel(0, Options());
  // These values are far from the data, whose slope is about 2.5, so a fit of the line would show
  // at once.
  TVector B = MakeParams(1, {7, -2});
  TMatrix V;
  numeric::NewMatrix(V, 1, 1);
  EXPECT_EQ(FitSelectedModel(points.X, points.Y, points.N, false, 4000, 0.001, B, {}, {}, V), 0);
  EXPECT_EQ(B, MakeParams(1, {7, -2}));
}

// The responses are exact, so the fit has to get from the rough start back to the generating
// values. The bounds of 1e6 either way are too wide to interfere.
TEST_F(Registry, InitFalseStartsTheNonlinearFitFromB) {
  const double b0 = 2.8, b1 = 80, b2 = 1.4;
  Points points;
  for (double x : {10.0, 20.0, 40.0, 80.0, 160.0, 320.0, 640.0}) {
    points.Add(x, b0 / (1 + std::pow(b1 / x, b2)));
  }
  SelectModel(10, Options());
  TVector B = MakeParams(2, {2.5, 60, 1.2});
  TMatrix V;
  numeric::NewMatrix(V, 2, 2);
  const TVector bMin(3, -1e6);
  const TVector bMax(3, 1e6);
  ASSERT_EQ(FitSelectedModel(points.X, points.Y, points.N, false, 4000, 0.001, B, bMin, bMax, V),
            0);
  // The margin for B[1] is wider because the parameter is about 80; relative to its size it is
  // close to the other two.
  EXPECT_NEAR(B[0], b0, 1e-6);
  EXPECT_NEAR(B[1], b1, 1e-4);
  EXPECT_NEAR(B[2], b2, 1e-6);
}

TEST_F(Registry, FailingEstimateSkipsTheNonlinearFit) {
  // All X are equal, so no slope can be determined and the exponential's estimate fails.
  Points points = MakePoints({{1, 0.5}, {1, 0.7}, {1, 0.9}});
  SelectModel(5, Options());
  TVector B = MakeParams(2, {-1, -1, 42});
  TMatrix V;
  numeric::NewMatrix(V, 2, 2);
  // One vector serves as both lower and upper bound, which would pin every fitted parameter to 1e6
  // if the iterations ran.
  const TVector bounds(3, 1e6);
  EXPECT_EQ(FitSelectedModel(points.X, points.Y, points.N, true, 4000, 0.001, B, bounds, bounds, V),
            -1);
  EXPECT_EQ(B[0], -1);  // no constant term: neither read nor written
  // The level, 1.1 times the largest response or 0.99, is written before the estimate fails, so B
  // is partly changed on a result of -1.
  EXPECT_DOUBLE_EQ(B[1], 1.1 * 0.9);
  EXPECT_EQ(B[2], 42);  // the fit never ran, or its bounds would have moved B
}

TEST_F(Registry, FaultInTheEstimateAbandonsTheFit) {
  // All responses 0: the exponential's level is 0 and its transform divides 0 by 0.
  Points points = MakePoints({{1, 0}, {2, 0}, {3, 0}});
  SelectModel(5, Options());
  // An arithmetic fault leaves the fit as an exception, unlike the failed estimate above, which is
  // reported as -1.
  EXPECT_THROW(FitLikeTheApplication(points), numeric::ArithmeticFault);
}

TEST_F(Registry, FlagsRaisedBeforeTheFitAreLeftToTheCaller) {
  Points points = MakePoints({{1, 3}, {2, 5}});
  SelectModel(0, Options());
  // Volatile keeps the division from being folded at compile time, so it really raises the
  // divide-by-zero flag at run time.
  volatile double zero = 0.0;
  volatile double infinite = 1.0 / zero;
  (void)infinite;
  // The fit must neither take the earlier flag for a fault of its own nor clear it.
  const AppFit fit = FitLikeTheApplication(points);
  EXPECT_EQ(fit.Result, 0);
  EXPECT_TRUE(numeric::FaultFlagsRaised());
}

struct DomainCase {
  const char* Name;
  int Code;
  TVector Options;
  TVector B;
  bool InDomain;
};

void PrintTo(const DomainCase& c, std::ostream* os) { *os << c.Name; }

class Domain : public CatalogueTest, public ::testing::WithParamInterface<DomainCase> {};

TEST_P(Domain, FiniteParametersInsideTheModelsOwnLimits) {
  const DomainCase& c = GetParam();
  SelectModel(c.Code, c.Options);
  EXPECT_EQ(ParametersInDomain(c.Code, c.B), c.InDomain);
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases,
    Domain,
    ::testing::Values(
        DomainCase{"FourPl", 13, Options(), {2, 1.2, 150, 0.05}, true},
        DomainCase{"FourPlMidpointZero", 13, Options(), {2, 1.2, 0, 0.05}, false},
        DomainCase{"FourPlMidpointNegative", 13, Options(), {2, 1.2, -3, 0.05}, false},
        DomainCase{"FourPlNotFinite", 13, Options(), {2, kNan, 150, 0.05}, false},
        DomainCase{"FivePl", 14, Options(), {2, -1.2, 150, 0.05, 0.4}, true},
        DomainCase{"FivePlFlat", 14, Options(), {2, 1.2, 150, 0.05, 0}, false},
        DomainCase{"FivePlUnbounded", 14, Options(), {2, 1.2, 150, 0.05, -1}, false},
        DomainCase{"FivePlMidpoint", 14, Options(), {2, 1.2, -1, 0.05, 1}, false},
        DomainCase{"Hill", 10, Options(), {2.5, 40, 1.7}, true},
        DomainCase{"HillHalfPointNegative", 10, Options(), {2.5, -40, 1.7}, false},
        DomainCase{"ExponentialAnyFinite", 5, Options(1), {-1, -2, -0.3}, true},
        DomainCase{"ExponentialInfinite", 5, Options(1), {0.1, kInf, 0.3}, false},
        // Without the constant term B0 is not fitted: what it holds is not asked.
        DomainCase{"LogisticUnfittedB0", 11, Options(0, 0), {kNan, 2, 0.8, 3}, true},
        DomainCase{"LogisticNegativeExponent", 11, Options(1, 1), {0, 2, 0.8, 3, -2}, true},
        DomainCase{"TooFewParameters", 14, Options(), {2, 1.2, 150, 0.05}, false},
        DomainCase{"UnknownCode", 7, Options(), {1, 1}, false}),
    [](const auto& param) { return std::string(param.param.Name); });

// The objective's slope for the model of a code, from the data given: half the gradient against
// central differences of the objective, whatever model is selected.
TEST_F(Registry, TheObjectivesSlopeIsThatOfTheCodesModel) {
  const TVector x = {0, 1, 10, 100, 1000}, y = {0, 2.7, 2.2, 1.1, 0.2}, w = {0, 1, 2, 0.5, 3};
  const TVector bMin(5, -1e6), bMax(5, 1e6);
  const TVector at = {2.8, 1.1, 90, 0.1, 0.8};
  SelectModel(0, Options());
  TVector g(5);
  TMatrix h(5, TVector(5));
  const double objective = ModelObjectiveSlope(14, x, y, w, 4, at, bMin, bMax, g, h);
  EXPECT_DOUBLE_EQ(objective, ModelObjective(14, x, y, w, 4, at, bMin, bMax));
  for (int k = 0; k <= 4; ++k) {
    const double step = 1e-6 * std::max(1.0, std::fabs(at[k]));
    TVector up = at, down = at;
    up[k] += step;
    down[k] -= step;
    const double gradient = (ModelObjective(14, x, y, w, 4, up, bMin, bMax) -
                             ModelObjective(14, x, y, w, 4, down, bMin, bMax)) /
                            (2 * step);
    EXPECT_NEAR(2 * g[k], gradient, 1e-5 * std::fabs(gradient) + 1e-9) << k;
    EXPECT_GT(h[k][k], 0) << k;
  }
  EXPECT_EQ(ModelObjectiveSlope(7, x, y, w, 4, at, bMin, bMax, g, h), engine::MaxObjective);
}

TEST_F(Registry, UnknownCodeHasNoModel) {
  Points points = MakePoints({{1, 3}, {2, 5}});
  // The 3 would be a valid polynomial degree, so it would show at the end of the test if it had
  // been stored there.
  SelectModel(7, Options(3, 1));
  EXPECT_EQ(ModelsStateInstance().ModelCode, 7);
  EXPECT_EQ(LowParamIndex(), 0);
  EXPECT_EQ(HighParamIndex(), 0);
  EXPECT_EQ(ModelValue(2, TVector{1.0}), 0.0);
  TVector B{5.0};
  TMatrix V;
  EXPECT_EQ(EstimateParams(points.X, points.Y, points.N, B, V), -1);
  // Even without the estimate an unknown code gives -1, where the line gives 0. B also stands in
  // for both bounds, and it comes back unchanged.
  EXPECT_EQ(FitSelectedModel(points.X, points.Y, points.N, false, 10, 0.001, B, B, B, V), -1);
  EXPECT_EQ(B, TVector{5.0});
  SelectModel(2, Options());
  EXPECT_EQ(HighParamIndex(), 2);  // the unknown code touched no model's options
}

}  // namespace
}  // namespace catalogue::testing
