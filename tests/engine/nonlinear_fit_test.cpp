#include "engine/nonlinear_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/allocation_counter.h"
#include "engine/exponential_model.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/matrices.h"
#include "optim/line_search.h"

namespace engine {
namespace {

using testing::ExpDerivatives;
using testing::ExpValue;

constexpr int kNoisyPoints = 8;
constexpr double kUnfitted = -7.0;

class NonlinearFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NonlinearFitStateInstance() = {};
    optim::LineSearchStateInstance() = {};
    const double noise[kNoisyPoints] = {0.02, -0.01, 0.015, -0.02, 0.01, -0.015, 0.005, 0.01};
    numeric::NewVector(m_x, kNoisyPoints);
    numeric::NewVector(m_y, kNoisyPoints);
    for (int i = 1; i <= kNoisyPoints; ++i) {
      m_x[i] = 0.5 * (i - 1);
      m_y[i] = 2.0 * std::exp(0.3 * m_x[i]) * (1.0 + noise[i - 1]);
    }
    numeric::NewMatrix(m_v, 2, 2);
  }

  int Fit(TVector& b) {
    return FitNonlinear(ExpValue, ExpDerivatives, m_x, m_y, kNoisyPoints, 1, 2, 4000, 0.001, b,
                        m_bMin, m_bMax, m_v);
  }

  TVector m_x;
  TVector m_y;
  TVector m_bMin = {0.0, -1e6, -1e6};
  TVector m_bMax = {0.0, 1e6, 1e6};
  TMatrix m_v;
};

// The objective of given data, weighted or not, whatever the thread fitted before.
TEST_F(NonlinearFitTest, TheObjectiveIsThatOfTheDataGivenNotOfTheLastFit) {
  TVector b = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(Fit(b), 0);
  const TVector x = {0.0, 1.0, 2.0}, y = {0.0, 3.0, 5.0}, w = {0.0, 0.5, 4.0};
  const TVector at = {0.0, 2.0, 0.5};
  const double r1 = 3.0 - 2.0 * std::exp(0.5);
  const double r2 = 5.0 - 2.0 * std::exp(1.0);
  EXPECT_DOUBLE_EQ(NonlinearObjective(ExpValue, x, y, TVector{}, 2, 1, 2, m_bMin, m_bMax, at),
                   r1 * r1 + r2 * r2);
  EXPECT_DOUBLE_EQ(NonlinearObjective(ExpValue, x, y, w, 2, 1, 2, m_bMin, m_bMax, at),
                   0.5 * r1 * r1 + 4.0 * r2 * r2);
  const TVector outside = {0.0, 2.0, 2e6};
  EXPECT_EQ(NonlinearObjective(ExpValue, x, y, w, 2, 1, 2, m_bMin, m_bMax, outside), MaxObjective);
}

// The slope of the objective of given data: G is half its gradient, here against central
// differences of the objective itself, and H = J^T W J of the model's derivatives.
TEST_F(NonlinearFitTest, TheSlopeIsHalfTheGradientAndTheGaussNewtonHessian) {
  const TVector x = {0.0, 1.0, 2.0, 3.0}, y = {0.0, 3.0, 5.0, 9.5}, w = {0.0, 0.5, 4.0, 1.5};
  const TVector at = {0.0, 2.0, 0.5};
  for (const TVector& weights : {TVector{}, w}) {
    SCOPED_TRACE(weights.empty() ? "unweighted" : "weighted");
    TVector g(3);
    TMatrix h(3, TVector(3));
    const double objective = NonlinearObjectiveSlope(ExpValue, ExpDerivatives, x, y, weights, 3, 1,
                                                     2, m_bMin, m_bMax, at, g, h);
    EXPECT_DOUBLE_EQ(objective,
                     NonlinearObjective(ExpValue, x, y, weights, 3, 1, 2, m_bMin, m_bMax, at));
    for (int k = 1; k <= 2; ++k) {
      const double step = 1e-6;
      TVector up = at, down = at;
      up[k] += step;
      down[k] -= step;
      const double gradient =
          (NonlinearObjective(ExpValue, x, y, weights, 3, 1, 2, m_bMin, m_bMax, up) -
           NonlinearObjective(ExpValue, x, y, weights, 3, 1, 2, m_bMin, m_bMax, down)) /
          (2 * step);
      EXPECT_NEAR(2 * g[k], gradient, 1e-6 * std::fabs(gradient)) << k;
      for (int l = 1; l <= 2; ++l) {
        double sum = 0;
        for (int i = 1; i <= 3; ++i) {
          const double e = std::exp(at[2] * x[i]);
          const double d[3] = {0.0, e, at[1] * x[i] * e};
          sum += (weights.empty() ? 1.0 : weights[i]) * d[k] * d[l];
        }
        EXPECT_NEAR(h[k][l], sum, 1e-12 * sum) << k << "," << l;
      }
    }
  }
}

// Outside the bounds the objective is the ceiling, and there is no slope to write.
TEST_F(NonlinearFitTest, NoSlopeWhereTheObjectiveIsTheCeiling) {
  const TVector x = {0.0, 1.0}, y = {0.0, 3.0};
  TVector g = {0.0, 7.0, 7.0};
  TMatrix h(3, TVector(3, 7.0));
  const TVector outside = {0.0, 2.0, 2e6};
  EXPECT_EQ(NonlinearObjectiveSlope(ExpValue, ExpDerivatives, x, y, TVector{}, 1, 1, 2, m_bMin,
                                    m_bMax, outside, g, h),
            MaxObjective);
  EXPECT_EQ(g, (TVector{0.0, 7.0, 7.0}));
  EXPECT_EQ(h[1][1], 7.0);
}

TEST_F(NonlinearFitTest, ConvergesWithTheCovarianceOfTheFit) {
  TVector b = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(Fit(b), 0);
  // The fitted range is 1 to 2, so element 0 must keep its marker.
  EXPECT_EQ(b[0], kUnfitted);

  // The exact minimum, by plain Gauss-Newton iterations from the fit: the fit is within the
  // tolerance 0.001 of it, and V is the inverse of J^T J there.
  TVector reference = b;
  TVector g(3);
  TMatrix h(3, TVector(3));
  for (int iteration = 0; iteration < 50; ++iteration) {
    // This call stores the model values at the reference point, and the Hessian call below turns
    // them into residuals. Both work on the data that Fit left in the shared state.
    SumOfSquares(reference);
    GaussNewtonHessian(SumOfSquares, reference, 1, 2, g, h);
    const double det = h[1][1] * h[2][2] - h[1][2] * h[2][1];
    // Cramer's rule for the 2 by 2 system H d = -g. Both updates use g and h of the same point, so
    // changing the first parameter does not disturb the second.
    reference[1] -= (h[2][2] * g[1] - h[1][2] * g[2]) / det;
    reference[2] -= (h[1][1] * g[2] - h[2][1] * g[1]) / det;
  }
  EXPECT_NEAR(g[1], 0.0, 1e-10);
  EXPECT_NEAR(g[2], 0.0, 1e-10);
  EXPECT_NEAR(b[1], reference[1], 1e-3 * reference[1]);
  EXPECT_NEAR(b[2], reference[2], 1e-3 * reference[2]);
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) {
      EXPECT_NEAR(m_v[i][1] * h[1][j] + m_v[i][2] * h[2][j], i == j ? 1.0 : 0.0, 1e-3);
    }
  }
}

TEST_F(NonlinearFitTest, TwoIdenticalCallsGiveIdenticalResults) {
  TVector first = {kUnfitted, 1.0, 0.1};
  TVector second = first;
  const int firstCode = Fit(first);
  // A copy, because the second fit writes its covariance into the same m_v.
  const TMatrix firstV = m_v;
  // The second fit starts from the state that the first one left, so equal results show that
  // nothing of it carries over.
  EXPECT_EQ(Fit(second), firstCode);
  EXPECT_EQ(second, first);
  EXPECT_EQ(m_v, firstV);
}

TEST_F(NonlinearFitTest, WeightsOfOneGiveTheUnweightedFitBitForBit) {
  TVector unweighted = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(Fit(unweighted), 0);
  const TMatrix unweightedV = m_v;
  TVector weighted = {kUnfitted, 1.0, 0.1};
  const TVector ones(kNoisyPoints + 1, 1.0);
  ASSERT_EQ(FitNonlinearWeighted(ExpValue, ExpDerivatives, m_x, m_y, ones, kNoisyPoints, 1, 2, 4000,
                                 0.001, weighted, m_bMin, m_bMax, m_v),
            0);
  EXPECT_EQ(weighted, unweighted);
  EXPECT_EQ(m_v, unweightedV);
}

// Integer weights count a point as that many copies of itself: the weighted fit must find the
// minimum of the fit of the repeated points, and its V must be that fit's (J^T W J)^-1.
TEST_F(NonlinearFitTest, IntegerWeightsFitLikeRepeatedPoints) {
  const int repeats[kNoisyPoints] = {1, 3, 1, 2, 4, 1, 2, 1};
  TVector weights(kNoisyPoints + 1, 0.0);
  TVector repeatedX(1, 0.0);
  TVector repeatedY(1, 0.0);
  for (int i = 1; i <= kNoisyPoints; ++i) {
    weights[i] = repeats[i - 1];
    for (int copy = 0; copy < repeats[i - 1]; ++copy) {
      repeatedX.push_back(m_x[i]);
      repeatedY.push_back(m_y[i]);
    }
  }
  const int repeatedCount = static_cast<int>(repeatedX.size()) - 1;
  TVector weighted = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(FitNonlinearWeighted(ExpValue, ExpDerivatives, m_x, m_y, weights, kNoisyPoints, 1, 2,
                                 4000, 1e-9, weighted, m_bMin, m_bMax, m_v),
            0);
  const TMatrix weightedV = m_v;
  TVector repeated = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(FitNonlinear(ExpValue, ExpDerivatives, repeatedX, repeatedY, repeatedCount, 1, 2, 4000,
                         1e-9, repeated, m_bMin, m_bMax, m_v),
            0);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NEAR(weighted[k], repeated[k], 1e-9 * std::fabs(repeated[k]));
    for (int l = 1; l <= 2; ++l) {
      EXPECT_NEAR(weightedV[k][l], m_v[k][l], 1e-6 * std::fabs(m_v[k][l]));
    }
  }
  // The plain fit that follows is unweighted again.
  EXPECT_TRUE(NonlinearFitStateInstance().FitWeights.empty());
}

TEST_F(NonlinearFitTest, StartThatFitsExactlyEndsOnTheLineSearchLimit) {
  for (int i = 1; i <= kNoisyPoints; ++i) {
    m_y[i] = 2.0 * std::exp(0.3 * m_x[i]);
  }
  TVector b = {kUnfitted, 2.0, 0.3};
  EXPECT_EQ(Fit(b), -3);
  EXPECT_EQ(b, (TVector{kUnfitted, 2.0, 0.3}));
}

TEST_F(NonlinearFitTest, StartOutsideTheBoundsReachesTheSameFit) {
  TVector inside = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(Fit(inside), 0);

  // While the objective is 1e30, any line search is accepted, whatever it found.
  m_bMin = {0.0, 0.0, -1.0};
  m_bMax = {0.0, 10.0, 1.0};
  TVector outside = {kUnfitted, -1.0, 0.1};
  ASSERT_EQ(Fit(outside), 0);
  // The bounds are still in the shared state after the fit, so this confirms that the start, with
  // -1 below the lower bound 0, really had the ceiling as its objective.
  EXPECT_EQ(SumOfSquares({kUnfitted, -1.0, 0.1}), MaxObjective);
  EXPECT_NEAR(outside[1], inside[1], 1e-3 * inside[1]);
  EXPECT_NEAR(outside[2], inside[2], 1e-3 * inside[2]);
}

TEST_F(NonlinearFitTest, HotPathAllocatesNothing) {
  TVector b = {kUnfitted, 1.0, 0.1};
  ASSERT_EQ(Fit(b), 0);  // sizes the fit state and the line-search vectors
  TVector g(3);
  TMatrix h(3, TVector(3));
  TVector x = b;
  const TVector step = {0.0, 0.01, 0.001};
  double fMin = 0.0;

  // The count is taken after the fit has sized the shared vectors and after the local ones exist,
  // so an allocation inside the three calls below is the only thing that can change it.
  const long before = AllocationCount();
  SumOfSquares(b);
  GaussNewtonHessian(SumOfSquares, b, 1, 2, g, h);
  optim::LineMinimize(SumOfSquares, x, step, 1, 2, 100, 0.01, fMin);
  EXPECT_EQ(AllocationCount(), before);
}

// The procedures the minimiser calls, on a state set by hand.
class FitStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NonlinearFitState& state = NonlinearFitStateInstance();
    state = {};
    state.LastPoint = 2;
    state.FitX = {0.0, 1.0, 2.0};
    state.FitY = {0.0, 3.0, 5.0};
    // The model is positive wherever b1 is, so a -1 that survives marks a point that was not
    // evaluated.
    state.FitYcalc = {0.0, -1.0, -1.0};
    state.FirstParam = 1;
    state.LastParam = 2;
    state.ParamMin = {0.0, -10.0, -1.0};
    state.ParamMax = {0.0, 10.0, 1.0};
    state.FitModel = ExpValue;
    state.FitModelDeriv = ExpDerivatives;
  }
};

struct BoundsCase {
  const char* name;
  TVector b;
  int firstParam;
  int lastParam;
  bool out;
};

// GoogleTest finds this overload through the namespace of the argument and prints the case's name
// instead of its raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class OutOfBoundsTest : public FitStateTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(OutOfBoundsTest, TestsTheFittedRange) {
  const BoundsCase& c = GetParam();
  NonlinearFitStateInstance().FirstParam = c.firstParam;
  NonlinearFitStateInstance().LastParam = c.lastParam;
  EXPECT_EQ(OutOfBounds(c.b), c.out);
}

// The 99 in element 0 would be out of bounds if it were read, so the first two cases also show
// that testing starts at firstParam. The bounds themselves count as inside. With the range 1 to 1
// the 1.5 in element 2 is ignored, but with the empty range 2 to 1 it is still found, because the
// first parameter is tested before the end of the range is.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    OutOfBoundsTest,
    ::testing::Values(BoundsCase{"Inside", {99, 0, 0}, 1, 2, false},
                      BoundsCase{"OnTheBoundsIsInside", {99, -10, 1}, 1, 2, false},
                      BoundsCase{"BelowTheLowerBound", {0, -10.5, 0}, 1, 2, true},
                      BoundsCase{"AboveTheUpperBound", {0, 0, 1.5}, 1, 2, true},
                      BoundsCase{"OutsideTheRangeIgnored", {0, 0, 1.5}, 1, 1, false},
                      BoundsCase{"EmptyRangeStillTestsTheFirst", {0, 0, 1.5}, 2, 1, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FitStateTest, SumOfSquaresStoresTheModelValues) {
  const TVector b = {0.0, 2.0, 0.5};
  const double r1 = 3.0 - 2.0 * std::exp(0.5);
  const double r2 = 5.0 - 2.0 * std::exp(1.0);
  // The residuals are about -0.297 and -0.437, which gives a sum near 0.279.
  EXPECT_DOUBLE_EQ(SumOfSquares(b), r1 * r1 + r2 * r2);
  EXPECT_EQ(NonlinearFitStateInstance().FitYcalc[1], ExpValue(1.0, b));
  EXPECT_EQ(NonlinearFitStateInstance().FitYcalc[2], ExpValue(2.0, b));
}

TEST_F(FitStateTest, WeightsScaleEachSquaredResidualAndTheHessianTerms) {
  NonlinearFitStateInstance().FitWeights = {0.0, 0.5, 4.0};
  const TVector b = {0.0, 2.0, 0.5};
  const double r1 = 3.0 - 2.0 * std::exp(0.5);
  const double r2 = 5.0 - 2.0 * std::exp(1.0);
  // With the weights 0.5 and 4 the same residuals give about 0.807. The call also stores the model
  // values that the Hessian below needs.
  EXPECT_DOUBLE_EQ(SumOfSquares(b), 0.5 * r1 * r1 + 4.0 * r2 * r2);

  TVector g(3);
  TMatrix h(3, TVector(3));
  GaussNewtonHessian(SumOfSquares, b, 1, 2, g, h);
  const double d1[] = {std::exp(0.5), std::exp(1.0)};              // dF/dB[1] at x = 1, 2
  const double d2[] = {2.0 * std::exp(0.5), 4.0 * std::exp(1.0)};  // dF/dB[2]
  // The gradient carries no factor 2: g is -J^T W r, half the derivative of the sum of squares,
  // and h is scaled to match, so the step H d = -g is unaffected.
  EXPECT_DOUBLE_EQ(g[1], -(0.5 * d1[0] * r1 + 4.0 * d1[1] * r2));
  EXPECT_DOUBLE_EQ(g[2], -(0.5 * d2[0] * r1 + 4.0 * d2[1] * r2));
  EXPECT_DOUBLE_EQ(h[1][1], 0.5 * d1[0] * d1[0] + 4.0 * d1[1] * d1[1]);
  EXPECT_DOUBLE_EQ(h[1][2], 0.5 * d1[0] * d2[0] + 4.0 * d1[1] * d2[1]);
  EXPECT_EQ(h[2][1], h[1][2]);
  EXPECT_DOUBLE_EQ(h[2][2], 0.5 * d2[0] * d2[0] + 4.0 * d2[1] * d2[1]);
}

TEST_F(FitStateTest, OutOfBoundsEvaluatesNothing) {
  // The second parameter, 1.5, is above its upper bound 1, so the ceiling is returned before the
  // model is called.
  EXPECT_EQ(SumOfSquares({0.0, 2.0, 1.5}), MaxObjective);
  EXPECT_EQ(NonlinearFitStateInstance().FitYcalc, (TVector{0.0, -1.0, -1.0}));
}

TEST_F(FitStateTest, SumBeyondTheCeilingIsExactlyTheCeilingAndStops) {
  NonlinearFitStateInstance().FitY = {0.0, 1e20, 5.0};
  // The first residual alone contributes about 1e40. The sum is cut to exactly 1e30, so that
  // callers can compare with the ceiling by equality, and the loop ends there.
  EXPECT_EQ(SumOfSquares({0.0, 2.0, 0.5}), 1e30);
  EXPECT_EQ(NonlinearFitStateInstance().FitYcalc[1], 2.0 * std::exp(0.5));
  EXPECT_EQ(NonlinearFitStateInstance().FitYcalc[2], -1.0);  // not evaluated
}

TEST_F(FitStateTest, HessianIsJTransposeJWithTheStoredResiduals) {
  // Residuals from the last evaluation (at bEval); derivatives at the Hessian's own point.
  const TVector bEval = {0.0, 1.0, 0.5};
  const TVector b = {0.0, 2.0, 0.1};
  SumOfSquares(bEval);
  TVector g(3, 42.0);
  TMatrix h(3, TVector(3, 42.0));
  // A null objective works because only the stored model values are used. The two points differ on
  // purpose: residuals come from exp(0.5 x), derivatives from (2, 0.1), so a Hessian that
  // evaluated the model again at b would give another gradient.
  GaussNewtonHessian(nullptr, b, 1, 2, g, h);

  double expectedG[3] = {};
  double expectedH[3][3] = {};
  for (const double x : {1.0, 2.0}) {
    const double r = (x == 1.0 ? 3.0 : 5.0) - std::exp(0.5 * x);
    const double d[3] = {0.0, std::exp(0.1 * x), 2.0 * x * std::exp(0.1 * x)};
    for (int k = 1; k <= 2; ++k) {
      expectedG[k] -= d[k] * r;
      for (int l = 1; l <= 2; ++l) {
        expectedH[k][l] += d[k] * d[l];
      }
    }
  }
  // Row and element 0 lie outside the range 1 to 2 and keep the 42 they were filled with.
  EXPECT_EQ(g[0], 42.0);
  EXPECT_EQ(h[0][0], 42.0);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_DOUBLE_EQ(g[k], expectedG[k]) << k;
    for (int l = 1; l <= 2; ++l) {
      EXPECT_DOUBLE_EQ(h[k][l], expectedH[k][l]) << k << "," << l;
    }
  }
  EXPECT_EQ(h[1][2], h[2][1]);
}

}  // namespace
}  // namespace engine
