// The 4PL against the 5PL: the other curve fitted as the Regress command fits it, and the F test
// and AICc worked out here from the two fits' weighted residual sums of squares; the fitted
// curve left as it was, no prompt shown.
#include "assay/model_comparison.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>

#include "assay/assay_test_support.h"
#include "catalogue/initial_params.h"
#include "core/curve/curve.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;

double Logistic(double x, const core::AppState& state) {
  const numeric::TVector& b = state.Params;
  const double n = state.CurveCode == 14 ? b[4] : 1.0;
  return b[3] + (b[0] - b[3]) / std::pow(1 + std::pow(x / b[2], b[1]), n);
}

double WeightedRss(const core::AppState& state) {
  double sum = 0;
  for (const core::FitPoint& p : state.FitPoints) {
    const double r = p.Y - Logistic(p.X, state);
    sum += r * r / (p.Y * p.Y);  // 1/Y²
  }
  return sum;
}

TEST_F(AssayTest, TheFTestAndAiccComeFromTheTwoFitsSumsOfSquares) {
  const testing::Rows rows = core::testing::BenchRows("elisa5pl_3fold_dup.tsv");
  const core::AppState four = Fitted(rows, Curve(5, core::Weighting::InverseY2));
  const core::AppState five = Fitted(rows, Curve(6, core::Weighting::InverseY2));
  ASSERT_GE(four.FitResult, -1);
  ASSERT_GE(five.FitResult, -1);
  const double n = static_cast<double>(four.FitPoints.size());
  const double ss4 = WeightedRss(four), ss5 = WeightedRss(five);
  const double f = (ss4 - ss5) / 1 / (ss5 / (n - 5));  // DF4 - DF5 = 1
  const double p =
      boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<>(1, n - 5), f));
  const auto aicc = [n](double ss, double k) {
    return n * std::log(ss / n) + 2 * k + 2 * k * (k + 1) / (n - k - 1);
  };
  const double delta = aicc(ss4, 5) - aicc(ss5, 6);

  for (const core::AppState* fitted : {&four, &five}) {
    const std::optional<ModelComparison> c = CompareModels(*fitted);
    ASSERT_TRUE(c) << fitted->CurveCode;
    EXPECT_NEAR(c->WeightedRss4, ss4, 1e-9 * ss4);
    EXPECT_NEAR(c->WeightedRss5, ss5, 1e-9 * ss5);
    EXPECT_EQ(c->Df4, n - 4);
    EXPECT_EQ(c->Df5, n - 5);
    EXPECT_NEAR(c->F, f, 1e-6 * std::fabs(f));
    EXPECT_NEAR(c->P, p, 1e-6);
    EXPECT_NEAR(*c->DeltaAicc, delta, 1e-6);
    EXPECT_NEAR(*c->ProbabilityFivePl, 1 / (1 + std::exp(-delta / 2)), 1e-9);
    EXPECT_EQ(c->FivePlPreferred, p < 0.05);
  }
}

TEST_F(AssayTest, TheOtherFitLeavesTheCurveAsItWasAndAsksNothing) {
  core::AppState four = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  four.Estimates.AskInitialParams = true;  // the last press of the window's Regress button
  double before = 0, after = 0;
  ASSERT_TRUE(core::CurveValue(four, before, 100));
  std::optional<core::AppState> other;
  // A question of the estimate step, which nobody answers here, would stop the fit.
  EXPECT_NO_THROW(other = FitOtherLogistic(four));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->CurveCode, 14);
  ASSERT_TRUE(core::CurveValue(four, after, 100));
  EXPECT_EQ(after, before);
}

TEST_F(AssayTest, OnlyTheFourAndFiveParameterCurvesAreCompared) {
  const core::AppState line =
      Fitted(testing::RowsOf({{1, 2.9}, {2, 5.2}, {3, 6.8}, {4, 9.1}}), Curve(0));
  EXPECT_FALSE(CompareModels(line));
  // Six points: the F test has its one degree of freedom, AICc (N - K - 1 = -1) has none.
  const testing::Rows six =
      testing::RowsOf({{1, 0.11}, {3, 0.3}, {10, 0.62}, {30, 1.5}, {100, 2.3}, {1000, 2.62}});
  const core::AppState four = Fitted(six, Curve(5)), five = Fitted(six, Curve(6));
  const std::optional<ModelComparison> c = CompareLogistics(five, four);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Df5, 1);
  EXPECT_FALSE(c->DeltaAicc);
  EXPECT_FALSE(c->ProbabilityFivePl);
  EXPECT_FALSE(CompareLogistics(four, four));
}

}  // namespace
}  // namespace assay
