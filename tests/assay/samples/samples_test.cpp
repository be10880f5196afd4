// Unknown samples: replicate statistics, concentrations times their dilution, the flags, and the
// delta-method interval against the straight line's textbook inverse prediction interval and an
// independent assembly for the 4PL and for transformed and weighted fits.
#include "assay/samples/samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "assay/student_t.h"
#include "core/weighted_least_squares.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;
using testing::RowsOf;

const std::vector<std::pair<double, double>> kLine = {{1, 2.9}, {2, 5.2},  {3, 6.8},
                                                      {4, 9.1}, {5, 11.2}, {6, 12.7}};

const SampleResult& Named(const AssayResult& result, const char* name) {
  for (const SampleResult& sample : result.Samples) {
    if (sample.Name == QLatin1String(name)) return sample;
  }
  static const SampleResult none;
  ADD_FAILURE() << "no sample " << name;
  return none;
}

TEST_F(AssayTest, AStraightLineGivesTheTextbookInversePredictionInterval) {
  const core::AppState state = Fitted(RowsOf(kLine), Curve(0));
  const AssayResult result = Evaluate(
      state, AssaySettings{}, {{"S1", 6.0, 1}, {"S2", 9.0, 2}, {"S1", 6.4, 1}, {"S1", 6.5, 1}});
  ASSERT_EQ(result.Samples.size(), 2u);

  // x = (mean - a) / b, half width t s / |b| sqrt(1/m + 1/n + (x - mean x)^2 / Sxx).
  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (const auto& [x, y] : kLine) {
    sx += x;
    sy += y;
  }
  const double n = 6, meanX = sx / n, meanY = sy / n;
  for (const auto& [x, y] : kLine) {
    sxx += (x - meanX) * (x - meanX);
    sxy += (x - meanX) * (y - meanY);
  }
  const double b = sxy / sxx, a = meanY - b * meanX;
  double rss = 0;
  for (const auto& [x, y] : kLine) rss += (y - a - b * x) * (y - a - b * x);
  const double s = std::sqrt(rss / 4), t = StudentTQuantile(0.975, 4);
  struct Expected {
    const char* name;
    double mean;
    int wells;
    double dilution;
  };
  for (const Expected& e :
       {Expected{"S1", (6.0 + 6.4 + 6.5) / 3, 3, 1}, Expected{"S2", 9.0, 1, 2}}) {
    const SampleResult& sample = Named(result, e.name);
    const double x = (e.mean - a) / b;
    const double half =
        t * s / std::fabs(b) * std::sqrt(1.0 / e.wells + 1 / n + (x - meanX) * (x - meanX) / sxx);
    ASSERT_TRUE(sample.Confidence) << e.name;
    EXPECT_NEAR(*sample.Concentration, x, 1e-12) << e.name;
    EXPECT_NEAR(*sample.Reported, x * e.dilution, 1e-12) << e.name;
    EXPECT_NEAR(sample.Confidence->Low, (x - half) * e.dilution, 1e-12) << e.name;
    EXPECT_NEAR(sample.Confidence->High, (x + half) * e.dilution, 1e-12) << e.name;
    EXPECT_EQ(sample.Dilution, e.dilution);
  }
  const SampleResult& s1 = Named(result, "S1");
  EXPECT_EQ(s1.Responses, (std::vector<double>{6.0, 6.4, 6.5}));
  const double mean = (6.0 + 6.4 + 6.5) / 3;
  const double sd = std::sqrt(
      ((6.0 - mean) * (6.0 - mean) + (6.4 - mean) * (6.4 - mean) + (6.5 - mean) * (6.5 - mean)) /
      2);
  EXPECT_NEAR(*s1.Sd, sd, 1e-14);
  EXPECT_NEAR(*s1.Cv, sd / mean * 100, 1e-12);
  EXPECT_FALSE(Named(result, "S2").Sd);
  EXPECT_FALSE(Named(result, "S2").Cv);
}

double FourPL(double x, const std::vector<double>& b) {
  return b[3] + (b[0] - b[3]) / (1 + std::pow(x / b[2], b[1]));
}

TEST_F(AssayTest, AWeightedFourParameterIntervalPropagatesTheCovarianceAndTheWellNoise) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const AssayResult result = Evaluate(state, AssaySettings{}, {{"P", 1.1, 1}, {"P", 1.2, 1}});
  const SampleResult& sample = Named(result, "P");
  ASSERT_TRUE(sample.Confidence);

  const std::vector<double> b(state.Params.begin(), state.Params.end());
  const double u = 1.15;
  // The 4PL solved for x by hand: (A - D) / (u - D) - 1 = (x / C)^B.
  const double x = b[2] * std::pow((b[0] - b[3]) / (u - b[3]) - 1, 1 / b[1]);
  EXPECT_NEAR(*sample.Concentration, x, 1e-9 * x);
  const std::vector<double> g = core::testing::NumericParameterGradient(FourPL, x, b);
  const double slope = core::testing::NumericSlope(FourPL, x, b);
  double gCg = 0;
  for (int k = 0; k < 4; ++k) {
    for (int l = 0; l < 4; ++l) gCg += g[k] * result.Fit.Covariance[k][l] * g[l];
  }
  const double s2 = *result.Fit.ResidualStandardError * *result.Fit.ResidualStandardError;
  const double variance = (gCg + s2 / (2 * (1 / (u * u)))) / (slope * slope);
  const double half = *result.Fit.TQuantile * std::sqrt(variance);
  EXPECT_NEAR(sample.Confidence->Low, x - half, 1e-6 * half);
  EXPECT_NEAR(sample.Confidence->High, x + half, 1e-6 * half);
}

TEST_F(AssayTest, TheIntervalIsTakenBackThroughTheXTransformAndMayBeAsymmetric) {
  core::CalcInputs inputs = Curve(0, core::Weighting::InverseX);
  inputs.XTransform = 2;  // log10
  const core::AppState state =
      Fitted(RowsOf({{10, 0.31}, {30, 0.62}, {100, 1.02}, {300, 1.41}, {1000, 1.79}}), inputs);
  const AssayResult result = Evaluate(state, AssaySettings{}, {{"T", 1.2, 1}});
  const SampleResult& sample = Named(result, "T");
  ASSERT_TRUE(sample.Confidence);
  const double a = state.Params[0], b = state.Params[1];
  const double x = (1.2 - a) / b;  // lg of the concentration
  const std::vector<std::vector<double>>& c = result.Fit.Covariance;
  const double gCg = c[0][0] + 2 * x * c[0][1] + x * x * c[1][1];
  const double s2 = *result.Fit.ResidualStandardError * *result.Fit.ResidualStandardError;
  const double half = *result.Fit.TQuantile * std::sqrt((gCg + s2 * x) / (b * b));  // w = 1/x
  EXPECT_NEAR(*sample.Concentration, std::pow(10, x), 1e-9 * std::pow(10, x));
  EXPECT_NEAR(sample.Confidence->Low, std::pow(10, x - half), 1e-9 * std::pow(10, x));
  EXPECT_NEAR(sample.Confidence->High, std::pow(10, x + half), 1e-9 * std::pow(10, x));
  EXPECT_GT(sample.Confidence->High - *sample.Concentration,
            *sample.Concentration - sample.Confidence->Low);
}

TEST_F(AssayTest, SamplesAreFlaggedAndKeepTheirNumbers) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const AssayResult result = Evaluate(state, AssaySettings{},
                                      {{"fine", 1.0, 10},
                                       {"fine", 1.02, 10},
                                       {"cv", 1.0, 1},
                                       {"cv", 1.5, 1},
                                       {"low", 0.07, 1},
                                       {"high", 3.0, 1},
                                       {"none", 3.5, 1}});
  ASSERT_TRUE(result.Verdict.Accepted);
  struct Expected {
    const char* name;
    std::vector<SampleFlag> flags;
    bool concentration;
    IntervalAbsence absence;
  };
  const std::vector<Expected> expected = {
      {"fine", {}, true, IntervalAbsence::None},
      {"cv", {SampleFlag::HighCv}, true, IntervalAbsence::None},
      {"low", {SampleFlag::BelowLloq}, true, IntervalAbsence::OutsideStandards},
      {"high", {SampleFlag::AboveUloq}, true, IntervalAbsence::OutsideStandards},
      {"none", {SampleFlag::NoSolution}, false, IntervalAbsence::NoSolution},
  };
  for (const Expected& e : expected) {
    const SampleResult& sample = Named(result, e.name);
    EXPECT_EQ(sample.Flags, e.flags) << e.name;
    EXPECT_EQ(sample.Concentration.has_value(), e.concentration) << e.name;
    EXPECT_EQ(sample.ConfidenceAbsence, e.absence) << e.name;
    EXPECT_EQ(sample.Confidence.has_value(), e.absence == IntervalAbsence::None) << e.name;
  }
  const SampleResult& fine = Named(result, "fine");
  EXPECT_NEAR(*fine.Reported, 10 * *fine.Concentration, 1e-12 * *fine.Reported);
  EXPECT_LT(fine.Confidence->Low, *fine.Reported);
  EXPECT_GT(fine.Confidence->High, *fine.Reported);
  EXPECT_LT(*Named(result, "low").Concentration, 7.8125);
  EXPECT_GT(*Named(result, "high").Concentration, 1000);
}

TEST_F(AssayTest, TheSplineReadsConcentrationsWithoutAnInterval) {
  const core::AppState state = Fitted(RowsOf({{0, 0.1}, {1, 0.5}, {2, 0.8}, {4, 1.2}}), Curve(9));
  const AssayResult result = Evaluate(state, AssaySettings{}, {{"S", 0.65, 1}});
  const SampleResult& sample = Named(result, "S");
  EXPECT_TRUE(sample.Concentration);
  EXPECT_FALSE(sample.Confidence);
  EXPECT_EQ(sample.ConfidenceAbsence, IntervalAbsence::NoParameters);
}

}  // namespace
}  // namespace assay
