// Parameter uncertainty against independent computations: the textbook standard errors of a
// straight line, the weighted line's (X^T W X)^-1, a weighted 4PL's covariance from a
// finite-difference Jacobian, and Student's t in closed form.
#include "assay/fit_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "assay/student_t.h"
#include "assay_test_support.h"
#include "core/weighted_least_squares.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;
using testing::RowsOf;

// One, two and four degrees of freedom have formulas that need no iteration, so the expected
// values do not rely on another quantile routine. At p = 0.975 they give about 12.706, 4.303 and
// 2.776.
TEST(StudentTQuantileTest, MatchesTheClosedFormsForOneTwoAndFourDegreesOfFreedom) {
  for (double p : {0.975, 0.9, 0.6}) {
    EXPECT_NEAR(StudentTQuantile(p, 1), std::tan(std::numbers::pi * (p - 0.5)), 1e-12) << p;
    // Shared by the next two formulas; 0.0975 at p = 0.975.
    const double a = 4 * p * (1 - p);
    EXPECT_NEAR(StudentTQuantile(p, 2), (2 * p - 1) * std::sqrt(2 / a), 1e-12) << p;
    const double q = std::cos(std::acos(std::sqrt(a)) / 3) / std::sqrt(a);
    EXPECT_NEAR(StudentTQuantile(p, 4), 2 * std::sqrt(q - 1), 1e-12) << p;
  }
  // With a million degrees of freedom t still exceeds the normal quantile by about 2.4e-6, hence
  // the wider tolerance.
  EXPECT_NEAR(StudentTQuantile(0.975, 1000000), 1.959963984540054, 1e-5);  // the normal's
}

// Points and their weights, matched by position; the three lists must have equal length before
// SolveLine reads them.
struct Line {
  std::vector<double> x, y, w;
};

// Weighted sums of the straight line's normal equations, worked out here.
struct LineFit {
  // The v values are entries of the inverse normal matrix before scaling; multiplied by s2 they
  // become variances and the covariance.
  double a, b, s2, v00, v11, v01;
};

// Solves the line from the sums alone, apart from the code being tested. It needs at least three
// points, since the residual variance divides by the count less two, and x values that are not all
// equal.
LineFit SolveLine(const Line& l) {
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < l.x.size(); ++i) {
    sw += l.w[i];
    sx += l.w[i] * l.x[i];
    sy += l.w[i] * l.y[i];
    sxx += l.w[i] * l.x[i] * l.x[i];
    sxy += l.w[i] * l.x[i] * l.y[i];
  }
  // The determinant of the normal matrix with rows (sw, sx) and (sx, sxx). It is zero when every x
  // is the same.
  const double d = sw * sxx - sx * sx;
  LineFit fit{};
  fit.b = (sw * sxy - sx * sy) / d;
  fit.a = (sy - fit.b * sx) / sw;
  double rss = 0;
  for (std::size_t i = 0; i < l.x.size(); ++i) {
    const double r = l.y[i] - fit.a - fit.b * l.x[i];
    rss += l.w[i] * r * r;
  }
  fit.s2 = rss / (l.x.size() - 2);
  fit.v00 = sxx / d;
  fit.v11 = sw / d;
  fit.v01 = -sx / d;
  return fit;
}

TEST_F(AssayTest, AStraightLineHasTheTextbookStandardErrors) {
  const Line l{{1, 2, 3, 4, 5, 6}, {2.9, 5.2, 6.8, 9.1, 11.2, 12.7}, {1, 1, 1, 1, 1, 1}};
  std::vector<std::pair<double, double>> points;
  for (std::size_t i = 0; i < l.x.size(); ++i) points.emplace_back(l.x[i], l.y[i]);
  const core::AppState state = Fitted(RowsOf(points), Curve(0));
  const FitStatistics stats = ComputeFitStatistics(FittedCurve(state));

  // SE(b) = s / sqrt(Sxx), SE(a) = s sqrt(1/n + mean^2 / Sxx), Sxx about the mean.
  const double n = 6, mean = 3.5;
  // For x from 1 to 6 this sums to 17.5. The standard errors come from this sum about the mean,
  // while SolveLine works from raw sums, so the two derivations check each other.
  double sxx = 0;
  for (double x : l.x) sxx += (x - mean) * (x - mean);
  const LineFit fit = SolveLine(l);
  const double s = std::sqrt(fit.s2);
  // The values below are dereferenced without a further check, so the test must stop here if the
  // statistics are absent.
  ASSERT_EQ(stats.Absence, StatisticsAbsence::None);
  EXPECT_EQ(stats.DegreesOfFreedom, 4);
  EXPECT_NEAR(*stats.ResidualStandardError, s, 1e-12);
  ASSERT_EQ(stats.Parameters.size(), 2u);
  EXPECT_NEAR(*stats.Parameters[1].StandardError, s / std::sqrt(sxx), 1e-12);
  EXPECT_NEAR(*stats.Parameters[0].StandardError, s * std::sqrt(1 / n + mean * mean / sxx), 1e-12);
  // A two-sided 95% interval leaves 2.5% in each tail, hence 0.975; the 4 is six points less two
  // parameters.
  const double t = StudentTQuantile(0.975, 4);
  EXPECT_NEAR(stats.Parameters[1].Confidence->Low, fit.b - t * s / std::sqrt(sxx), 1e-12);
  EXPECT_NEAR(stats.Parameters[1].Confidence->High, fit.b + t * s / std::sqrt(sxx), 1e-12);
  // The covariance is minus the mean times s2 over Sxx, here -3.5 / 17.5 = -0.2 times s2. Its sign
  // would show swapped or unsigned entries.
  EXPECT_NEAR(stats.Covariance[0][1], fit.s2 * fit.v01, 1e-14);
}

TEST_F(AssayTest, AWeightedLineUsesTheWeightedResidualsAndNormalMatrix) {
  Line l{{1, 2, 4, 8, 16, 32}, {0.21, 0.38, 0.86, 1.52, 3.31, 6.2}, {}};
  // The weights use the measured y: about 22.7 at 0.21 against 0.026 at 6.2, so an unweighted
  // computation would miss the expected values clearly.
  for (double y : l.y) l.w.push_back(1 / (y * y));
  std::vector<std::pair<double, double>> points;
  for (std::size_t i = 0; i < l.x.size(); ++i) points.emplace_back(l.x[i], l.y[i]);
  const core::AppState state = Fitted(RowsOf(points), Curve(0, core::Weighting::InverseY2));
  const FitStatistics stats = ComputeFitStatistics(FittedCurve(state));
  const LineFit fit = SolveLine(l);
  ASSERT_TRUE(stats.WeightedRss);
  // SolveLine has already divided by 6 - 2, and multiplying by 4 brings back the weighted sum of
  // squares.
  EXPECT_NEAR(*stats.WeightedRss, fit.s2 * 4, 1e-12);
  EXPECT_NEAR(*stats.Parameters[0].StandardError, std::sqrt(fit.s2 * fit.v00), 1e-12);
  EXPECT_NEAR(*stats.Parameters[1].StandardError, std::sqrt(fit.s2 * fit.v11), 1e-12);
}

// With a positive b[1] the curve starts at b[0] for x = 0 and approaches b[3] for large x; at x =
// b[2] it is halfway between them.
double FourPL(double x, const std::vector<double>& b) {
  return b[3] + (b[0] - b[3]) / (1 + std::pow(x / b[2], b[1]));
}

TEST_F(AssayTest, AWeightedFourParameterCurveHasTheCovarianceOfItsJacobian) {
  const testing::Rows rows = core::testing::BenchRows("elisa4pl_3fold_trip.tsv");
  const core::AppState state = Fitted(rows, Curve(5, core::Weighting::InverseY2));
  const FitStatistics stats = ComputeFitStatistics(FittedCurve(state));
  ASSERT_EQ(stats.Absence, StatisticsAbsence::None);
  // The residual variance below divides by a fixed 20, which is right only for 24 points and four
  // parameters.
  ASSERT_EQ(stats.PointCount, 24);
  EXPECT_EQ(stats.DegreesOfFreedom, 20);

  // The Jacobian is taken at the fitted parameters themselves, so any difference in the covariance
  // comes from its computation and not from a second fit.
  const std::vector<double> b(state.Params.begin(), state.Params.end());
  std::vector<std::vector<double>> j;
  std::vector<double> w;
  double rss = 0;
  // Each point gives one row of the Jacobian, one weight and its share of the weighted residual
  // sum, with the weight from the measured y and not the fitted one.
  for (const auto& [xs, ys] : rows) {
    const double x = xs.toDouble(), y = ys.toDouble();
    j.push_back(core::testing::NumericParameterGradient(FourPL, x, b));
    w.push_back(1 / (y * y));
    rss += w.back() * (y - FourPL(x, b)) * (y - FourPL(x, b));
  }
  const double s2 = rss / 20;
  EXPECT_NEAR(*stats.ResidualStandardError, std::sqrt(s2), 1e-9 * std::sqrt(s2));
  const core::testing::Matrix v = core::testing::Inverse(core::testing::WeightedNormalMatrix(j, w));
  for (int k = 0; k < 4; ++k) {
    for (int l = 0; l < 4; ++l) {
      const double expected = s2 * (double)v[k][l];
      // The parameters differ in scale, so each entry is judged against the standard errors of its
      // own pair. The 1e-5 leaves room for the finite differences.
      EXPECT_NEAR(stats.Covariance[k][l], expected,
                  1e-5 * std::sqrt(stats.Covariance[k][k] * stats.Covariance[l][l]))
          << k << "," << l;
    }
  }
}

TEST_F(AssayTest, StatisticsAreAbsentWithoutParametersOrDegreesOfFreedom) {
  // Curve item 9 is the spline, which has no parameters whose uncertainty could be stated.
  const core::AppState spline = Fitted(RowsOf({{1, 0.5}, {2, 0.9}, {4, 1.6}}), Curve(9));
  const FitStatistics none = ComputeFitStatistics(FittedCurve(spline));
  EXPECT_EQ(none.Absence, StatisticsAbsence::NoParameters);
  EXPECT_TRUE(none.Parameters.empty());
  EXPECT_FALSE(none.ResidualStandardError);

  // Two points fix a line exactly: the slope is (0.9 - 0.5) / (2 - 1) = 0.4, but 2 - 2 leaves no
  // degrees of freedom. The parameter values must still be reported, without errors or covariance.
  const core::AppState exact = Fitted(RowsOf({{1, 0.5}, {2, 0.9}}), Curve(0));
  const FitStatistics two = ComputeFitStatistics(FittedCurve(exact));
  EXPECT_EQ(two.Absence, StatisticsAbsence::TooFewPoints);
  ASSERT_EQ(two.Parameters.size(), 2u);
  EXPECT_NEAR(two.Parameters[1].Value, 0.4, 1e-15);
  EXPECT_FALSE(two.Parameters[1].StandardError);
  EXPECT_FALSE(two.DegreesOfFreedom);
  EXPECT_TRUE(two.Covariance.empty());
}

}  // namespace
}  // namespace assay
