#include "core/fit/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/curve/curve.h"
#include "core/fit_test_support.h"
#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::SetCurvePoints;
using testing::SetPoints;

double Evaluate(const SplineCoef& c, double x) { return ((c.A * x + c.B) * x + c.C) * x + c.D; }
double Slope(const SplineCoef& c, double x) { return (3 * c.A * x + 2 * c.B) * x + c.C; }
double Curvature(const SplineCoef& c, double x) { return 6 * c.A * x + 2 * c.B; }

// The spline's defining linear system in absolute-x powers (4 unknowns A, B, C, D per interval:
// both knots, equal slope and curvature at interior knots, zero curvature at both ends) solved
// by Gauss-Jordan elimination with a row exchange only for pivots below 1e-10. Sound for a few
// knots, and there the reference the production solve must agree with.
std::vector<SplineCoef> DenseSystemCoefficients(const std::vector<SplineKnot>& knots) {
  const int intervals = static_cast<int>(knots.size()) - 1;
  const int n = 4 * intervals;
  std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
  for (int i = 0; i < intervals; ++i) {
    for (int side = 0; side < 2; ++side) {
      const double x = knots[i + side].X;
      std::vector<double>& row = m[4 * i + side];
      row[4 * i] = x * x * x;
      row[4 * i + 1] = x * x;
      row[4 * i + 2] = x;
      row[4 * i + 3] = 1;
      row[n] = knots[i + side].Y;
    }
    if (i + 1 < intervals) {
      const double x = knots[i + 1].X;
      const double slope[] = {3 * x * x, 2 * x, 1, 0};
      for (int k = 0; k < 4; ++k) {
        m[4 * i + 2][4 * i + k] = slope[k];
        m[4 * i + 2][4 * i + 4 + k] = -slope[k];
      }
      m[4 * i + 3][4 * i] = 6 * x;
      m[4 * i + 3][4 * i + 1] = 2;
      m[4 * i + 3][4 * i + 4] = -6 * x;
      m[4 * i + 3][4 * i + 5] = -2;
    }
  }
  m[n - 2][0] = 6 * knots.front().X;
  m[n - 2][1] = 2;
  m[n - 1][n - 4] = 6 * knots.back().X;
  m[n - 1][n - 3] = 2;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(m[i][i]) < 1e-10) {
      for (int j = i + 1; j < n; ++j) {
        if (std::fabs(m[j][i]) > 1e-10) {
          std::swap(m[i], m[j]);
          break;
        }
      }
    }
    const double pivot = m[i][i];
    for (double& v : m[i]) v /= pivot;
    for (int w = 0; w < n; ++w) {
      if (w == i) continue;
      const double factor = m[w][i];
      for (int k = 0; k <= n; ++k) m[w][k] -= factor * m[i][k];
    }
  }
  std::vector<SplineCoef> coefs;
  for (int i = 0; i < intervals; ++i) {
    coefs.push_back({m[4 * i][n], m[4 * i + 1][n], m[4 * i + 2][n], m[4 * i + 3][n]});
  }
  return coefs;
}

class SplineTest : public FitStateTest {
 protected:
  AppState state;
};

TEST_F(SplineTest, ThroughThreePointsWithZeroEndCurvature) {
  SetPoints(state, {{0, 0}, {1, 1}, {2, 0}});
  BuildSpline(state);
  ASSERT_EQ(state.SplineKnots.size(), 3u);
  ASSERT_EQ(state.SplineCoefs.size(), 2u);
  // 1.5 x - 0.5 x^3 on [0, 1] and 0.5 x^3 - 3 x^2 + 4.5 x - 1 on [1, 2]: second derivative 0 at
  // both ends and -3 at the middle knot.
  const SplineCoef expected[] = {{-0.5, 0, 1.5, 0}, {0.5, -3, 4.5, -1}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(state.SplineCoefs[i].A, expected[i].A, 1e-14);
    EXPECT_NEAR(state.SplineCoefs[i].B, expected[i].B, 1e-14);
    EXPECT_NEAR(state.SplineCoefs[i].C, expected[i].C, 1e-14);
    EXPECT_NEAR(state.SplineCoefs[i].D, expected[i].D, 1e-14);
  }
  EXPECT_NEAR(Curvature(state.SplineCoefs[0], 0), 0, 1e-14);
  EXPECT_NEAR(Curvature(state.SplineCoefs[1], 2), 0, 1e-14);
  EXPECT_NEAR(Curvature(state.SplineCoefs[0], 1), -3, 1e-14);
  EXPECT_NEAR(Curvature(state.SplineCoefs[1], 1), -3, 1e-14);
  EXPECT_EQ(state.PointCount, 3);  // the data stay for the plot
}

TEST_F(SplineTest, SortsThePointsAndLeavesTheDataAlone) {
  SetPoints(state, {{2, 0}, {0, 0}, {1, 1}});
  BuildSpline(state);
  ASSERT_EQ(state.SplineKnots.size(), 3u);
  EXPECT_EQ(state.SplineKnots[0].X, 0);
  EXPECT_EQ(state.SplineKnots[1].X, 1);
  EXPECT_EQ(state.SplineKnots[2].X, 2);
  EXPECT_EQ(state.DataX[1], 2);
  EXPECT_EQ(state.DataY[3], 1);
}

TEST_F(SplineTest, MergesReplicatesWithinTheKnotsFirstX) {
  struct MergeCase {
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<SplineKnot> knots;
  };
  const MergeCase cases[] = {
      {"replicates average", {{1, 2}, {3, 5}, {1, 4}}, {{1, 3, 2}, {3, 5, 1}}},
      {"5e-8 apart merge at the smaller X",
       {{1 + 5e-8, 6}, {1, 2}, {2, 1}},
       {{1, 4, 2}, {2, 1, 1}}},
      {"2e-7 apart stay separate", {{1, 2}, {1 + 2e-7, 4}}, {{1, 2, 1}, {1 + 2e-7, 4, 1}}},
      {"a drifting chain opens a new knot",
       {{0, 1}, {0.6e-7, 3}, {1.2e-7, 5}},
       {{0, 2, 2}, {1.2e-7, 5, 1}}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    numeric::NewVector(state.DataX, static_cast<int>(c.points.size()));
    numeric::NewVector(state.DataY, static_cast<int>(c.points.size()));
    state.PointCount = static_cast<int>(c.points.size());
    for (int k = 1; k <= state.PointCount; ++k) {
      state.DataX[k] = c.points[k - 1].first;
      state.DataY[k] = c.points[k - 1].second;
    }
    BuildSpline(state);
    ASSERT_EQ(state.SplineKnots.size(), c.knots.size());
    for (std::size_t k = 0; k < c.knots.size(); ++k) {
      EXPECT_EQ(state.SplineKnots[k].X, c.knots[k].X);
      EXPECT_DOUBLE_EQ(state.SplineKnots[k].Y, c.knots[k].Y);
      EXPECT_EQ(state.SplineKnots[k].Count, c.knots[k].Count);
    }
  }
}

TEST_F(SplineTest, TwoKnotsGiveTheStraightLine) {
  SetPoints(state, {{1, 2}, {3, 8}});
  BuildSpline(state);
  ASSERT_EQ(state.SplineCoefs.size(), 1u);
  const SplineCoef& c = state.SplineCoefs[0];
  EXPECT_NEAR(c.A, 0, 1e-15);
  EXPECT_NEAR(c.B, 0, 1e-15);
  EXPECT_NEAR(c.C, 3, 1e-15);
  EXPECT_NEAR(c.D, -1, 1e-15);
}

TEST_F(SplineTest, OneKnotIsAnArithmeticFault) {
  SetPoints(state, {{1, 2}, {1, 4}});
  EXPECT_THROW(BuildSpline(state), numeric::ArithmeticFault);
  ASSERT_EQ(state.SplineKnots.size(), 1u);
  EXPECT_TRUE(state.SplineCoefs.empty());
  // Nothing to evaluate or invert, and nothing crashes trying.
  state.CurveCode = 100;
  double y = 7, x1 = 7, x2 = 7, x3 = 7;
  int count = 0;
  EXPECT_FALSE(CurveValue(state, y, 1));
  EXPECT_FALSE(CurveInverse(state, x1, x2, x3, count, 3));
  EXPECT_EQ(y, 7);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(SplineTest, CoefficientsThatOverflowAreAnArithmeticFault) {
  SetPoints(state, {{0, 1e308}, {1, -1e308}, {2, 1e308}});
  EXPECT_THROW(BuildSpline(state), numeric::ArithmeticFault);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(SplineTest, HugeXValuesStillInterpolate) {
  // The powers of X overflow a double, but the interval-wise construction never forms them.
  SetPoints(state, {{1e200, 1}, {2e200, 2}, {3e200, 0}});
  BuildSpline(state);
  state.CurveCode = 100;
  double y = 0;
  ASSERT_TRUE(CurveValue(state, y, 2e200));
  EXPECT_NEAR(y, 2, 1e-12);
}

TEST_F(SplineTest, SmallCasesAgreeWithTheDenseSystem) {
  const std::vector<std::vector<std::pair<double, double>>> sets = {
      {{0, 0}, {1, 1}, {2, 0}},
      {{0.5, 0.1}, {1, 0.3}, {2, 0.8}, {4, 1.4}},
      {{0, 0.05}, {1, 0.2}, {3, 0.7}, {10, 1.6}, {30, 2.1}},
      {{-2, 3}, {-1, 1}, {0.5, -1}, {1, 4}, {2.5, 2}, {3, 0}},
  };
  for (const auto& points : sets) {
    SCOPED_TRACE(points.size());
    numeric::NewVector(state.DataX, static_cast<int>(points.size()));
    numeric::NewVector(state.DataY, static_cast<int>(points.size()));
    state.PointCount = static_cast<int>(points.size());
    for (int k = 1; k <= state.PointCount; ++k) {
      state.DataX[k] = points[k - 1].first;
      state.DataY[k] = points[k - 1].second;
    }
    BuildSpline(state);
    const std::vector<SplineCoef> reference = DenseSystemCoefficients(state.SplineKnots);
    ASSERT_EQ(state.SplineCoefs.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
      EXPECT_NEAR(state.SplineCoefs[i].A, reference[i].A, 1e-9);
      EXPECT_NEAR(state.SplineCoefs[i].B, reference[i].B, 1e-9);
      EXPECT_NEAR(state.SplineCoefs[i].C, reference[i].C, 1e-9);
      EXPECT_NEAR(state.SplineCoefs[i].D, reference[i].D, 1e-9);
    }
  }
}

// A standard curve as users have them: 127 points, X over 0..10000, optical densities.
double FourParameterResponse(double x) { return 0.05 + 2.95 / (1 + std::pow(x / 800, -1.3)); }

void ExpectInterpolatesAndIsNatural(const AppState& state) {
  const std::vector<SplineKnot>& knots = state.SplineKnots;
  const std::vector<SplineCoef>& coefs = state.SplineCoefs;
  ASSERT_EQ(coefs.size() + 1, knots.size());
  for (std::size_t i = 0; i < coefs.size(); ++i) {
    for (std::size_t k : {i, i + 1}) {
      const double y = knots[k].Y;
      EXPECT_NEAR(Evaluate(coefs[i], knots[k].X), y, 1e-6 * std::fabs(y))
          << "interval " << i << " knot " << k;
    }
    if (i + 1 < coefs.size()) {
      const double x = knots[i + 1].X;
      const double slope = Slope(coefs[i], x);
      EXPECT_NEAR(Slope(coefs[i + 1], x), slope, 1e-6 * (std::fabs(slope) + 1e-3)) << i;
      const double curvature = Curvature(coefs[i], x);
      EXPECT_NEAR(Curvature(coefs[i + 1], x), curvature, 1e-6 * (std::fabs(curvature) + 1e-4)) << i;
    }
  }
  // Zero curvature at both ends, to the rounding of the absolute-x terms.
  const SplineCoef& first = coefs.front();
  const SplineCoef& last = coefs.back();
  const double x0 = knots.front().X, xn = knots.back().X;
  EXPECT_NEAR(Curvature(first, x0), 0,
              1e-9 * (std::fabs(6 * first.A * x0) + std::fabs(2 * first.B)));
  EXPECT_NEAR(Curvature(last, xn), 0, 1e-9 * (std::fabs(6 * last.A * xn) + std::fabs(2 * last.B)));
}

TEST_F(SplineTest, OneHundredTwentySevenEvenlySpacedKnots) {
  std::vector<double> xs;
  for (int k = 0; k < 127; ++k) xs.push_back(10000.0 * k / 126);
  // A wobble on top of the curve keeps every interval's curvature away from zero.
  SetCurvePoints(state, xs,
                 [](double x) { return FourParameterResponse(x) + 0.02 * std::sin(x / 37.0); });
  BuildSpline(state);
  ASSERT_EQ(state.SplineKnots.size(), 127u);
  ExpectInterpolatesAndIsNatural(state);
}

TEST_F(SplineTest, OneHundredTwentySevenDilutionSeriesKnots) {
  // Blank, then concentrations from 0.01 to 10000 in equal steps of lg X, each in duplicate
  // with a slightly different response.
  std::vector<double> xs{0};
  for (int k = 0; k < 63; ++k) xs.push_back(0.01 * std::pow(10.0, 6.0 * k / 62));
  std::vector<double> points = xs;
  points.insert(points.end(), xs.begin() + 1, xs.end());
  int index = 0;
  SetCurvePoints(state, points, [&index](double x) {
    return FourParameterResponse(x) * (1 + ((index++ % 2) ? 0.01 : -0.01));
  });
  BuildSpline(state);
  ASSERT_EQ(state.PointCount, 127);
  ASSERT_EQ(state.SplineKnots.size(), 64u);
  EXPECT_EQ(state.SplineKnots[5].Count, 2);
  ExpectInterpolatesAndIsNatural(state);
}

TEST_F(SplineTest, OneHundredTwentySevenKnotsOfNoisyResponses) {
  std::vector<double> xs;
  for (int k = 0; k < 127; ++k) xs.push_back(k == 0 ? 0 : 10000.0 * std::pow(k / 126.0, 2));
  unsigned seed = 12345;
  SetCurvePoints(state, xs, [&seed](double) {
    seed = seed * 1103515245u + 12345u;
    return 0.05 + 3.0 * ((seed >> 8) % 10000) / 10000.0;
  });
  BuildSpline(state);
  ExpectInterpolatesAndIsNatural(state);
}

}  // namespace
}  // namespace core
