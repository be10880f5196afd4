// Unknown samples: replicate statistics after the background, concentrations times their
// dilution, the reported value and the flags, wells without a number, and the calibration
// interval against the straight line's closed form and an independent root-finding of the
// 4PL's prediction band.
#include "assay/samples/samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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

const SampleResult& Named(const AssayResult& result, const char* name, double dilution = 0) {
  for (const SampleResult& sample : result.Samples) {
    if (sample.Name == QLatin1String(name) && (dilution == 0 || sample.Dilution == dilution)) {
      return sample;
    }
  }
  static const SampleResult none;
  ADD_FAILURE() << "no sample " << name;
  return none;
}

bool Has(const std::vector<SampleFlag>& flags, SampleFlag flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// The two roots of a x^2 + b x + c, ascending.
std::pair<double, double> QuadraticRoots(double a, double b, double c) {
  const double root = std::sqrt(b * b - 4 * a * c);
  const double x1 = (-b - root) / (2 * a), x2 = (-b + root) / (2 * a);
  return {std::min(x1, x2), std::max(x1, x2)};
}

TEST_F(AssayTest, AStraightLineGivesTheClosedFormCalibrationInterval) {
  const core::AppState state = Fitted(RowsOf(kLine), Curve(0));
  const AssayResult result = Evaluate(
      state, AssaySettings{}, {{"S1", 6.0, 1}, {"S2", 9.0, 2}, {"S1", 6.4, 1}, {"S1", 6.5, 1}});
  ASSERT_TRUE(result.Verdict.Accepted);
  ASSERT_EQ(result.Samples.size(), 2u);

  // The band (a + b x - mean)^2 = t^2 s^2 (1/m + 1/n + (x - mean x)^2 / Sxx), a quadratic in x.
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
  const double s2 = rss / 4, t = StudentTQuantile(0.975, 4);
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
    // With d = x - mean x and y0 = mean - a - b mean x: (b d - y0)^2 = t^2 s^2 (1/m + 1/n +
    // d^2/Sxx).
    const double y0 = e.mean - a - b * meanX, k = t * t * s2;
    const auto [low, high] =
        QuadraticRoots(b * b - k / sxx, -2 * b * y0, y0 * y0 - k * (1.0 / e.wells + 1 / n));
    ASSERT_TRUE(sample.Confidence && !sample.Confidence->Open()) << e.name;
    EXPECT_NEAR(*sample.Concentration, x, 1e-12) << e.name;
    EXPECT_NEAR(*sample.Reported, x * e.dilution, 1e-12) << e.name;
    EXPECT_EQ(sample.ReportedAs, ReportedKind::Number);
    EXPECT_NEAR(*sample.Confidence->Low, (meanX + low) * e.dilution, 1e-9) << e.name;
    EXPECT_NEAR(*sample.Confidence->High, (meanX + high) * e.dilution, 1e-9) << e.name;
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

TEST_F(AssayTest, TheIntervalIsTakenBackThroughTheXTransformAndMayBeAsymmetric) {
  core::CalcInputs inputs = Curve(0, core::Weighting::InverseX);
  inputs.XTransform = 2;  // log10
  const core::AppState state =
      Fitted(RowsOf({{10, 0.31}, {30, 0.62}, {100, 1.02}, {300, 1.41}, {1000, 1.79}, {3000, 2.2}}),
             inputs);
  AssaySettings settings;
  settings.MinLevels = 5;
  const AssayResult result = Evaluate(state, settings, {{"T", 1.2, 1}});
  ASSERT_TRUE(result.Verdict.Accepted);
  const SampleResult& sample = Named(result, "T");
  ASSERT_TRUE(sample.Confidence && !sample.Confidence->Open());
  const double a = state.Params[0], b = state.Params[1];
  // In lg units, with the weight 1/x of a new well: (b x - y0)^2 = t^2 (g'Cg + s^2 x), g = (1, x).
  const std::vector<std::vector<double>>& c = result.Fit.Covariance;
  const double s2 = *result.Fit.ResidualStandardError * *result.Fit.ResidualStandardError;
  const double t2 = *result.Fit.TQuantile * *result.Fit.TQuantile, y0 = 1.2 - a;
  const auto [low, high] = QuadraticRoots(
      b * b - t2 * c[1][1], -2 * b * y0 - t2 * (2 * c[0][1] + s2), y0 * y0 - t2 * c[0][0]);
  const double x = y0 / b;
  EXPECT_NEAR(*sample.Concentration, std::pow(10, x), 1e-9 * std::pow(10, x));
  EXPECT_NEAR(*sample.Confidence->Low, std::pow(10, low), 1e-8 * std::pow(10, x));
  EXPECT_NEAR(*sample.Confidence->High, std::pow(10, high), 1e-8 * std::pow(10, x));
  EXPECT_GT(*sample.Confidence->High - *sample.Concentration,
            *sample.Concentration - *sample.Confidence->Low);
}

double FourPL(double x, const std::vector<double>& b) {
  return b[3] + (b[0] - b[3]) / (1 + std::pow(x / b[2], b[1]));
}

// The 4PL's prediction band for the mean of `wells` new wells weighted 1/Y², worked out here: the
// covariance s^2 (J'WJ)^-1 from central differences, the band's edge found by scanning the
// concentration axis in small steps out from the solution and bisecting the first crossing.
class FourPlBand {
 public:
  FourPlBand(const core::AppState& state, double u, int wells)
      : m_b(state.Params.begin(), state.Params.end()), m_u(u), m_wells(wells) {
    std::vector<std::vector<double>> j;
    std::vector<double> w;
    double rss = 0;
    for (const core::FitPoint& p : state.FitPoints) {
      j.push_back(core::testing::NumericParameterGradient(FourPL, p.X, m_b));
      w.push_back(1 / (p.Y * p.Y));
      rss += w.back() * (p.Y - FourPL(p.X, m_b)) * (p.Y - FourPL(p.X, m_b));
    }
    m_s2 = rss / (static_cast<double>(j.size()) - 4);
    m_t = StudentTQuantile(0.975, static_cast<int>(j.size()) - 4);
    m_v = core::testing::Inverse(core::testing::WeightedNormalMatrix(j, w));
  }

  double Excess(double x) const {
    const std::vector<double> g = core::testing::NumericParameterGradient(FourPL, x, m_b);
    long double gvg = 0;
    for (int k = 0; k < 4; ++k) {
      for (int l = 0; l < 4; ++l) gvg += g[k] * m_v[k][l] * g[l];
    }
    const double f = FourPL(x, m_b);
    const double variance = static_cast<double>(m_s2 * gvg) + m_s2 * f * f / m_wells;
    return std::fabs(f - m_u) - m_t * std::sqrt(variance);
  }

  // The first x from `from` towards `to` where the band lets go of u; nothing when it holds u
  // all the way.
  std::optional<double> Edge(double from, double to) const {
    constexpr int kSteps = 20000;
    double inside = from;
    for (int i = 1; i <= kSteps; ++i) {
      const double x = from + (to - from) * i / kSteps;
      if (Excess(x) < 0) {
        inside = x;
        continue;
      }
      double outside = x;
      for (int k = 0; k < 100; ++k) {
        const double mid = (inside + outside) / 2;
        (Excess(mid) < 0 ? inside : outside) = mid;
      }
      return (inside + outside) / 2;
    }
    return std::nullopt;
  }

 private:
  std::vector<double> m_b;
  double m_u;
  int m_wells;
  double m_s2 = 0, m_t = 0;
  core::testing::Matrix m_v;
};

TEST_F(AssayTest, TheFourPlIntervalIsWhereItsPredictionBandHoldsTheMeanResponse) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const std::vector<double> b(state.Params.begin(), state.Params.end());
  struct Case {
    const char* name;
    std::vector<double> responses;
    double dilution;
  };
  // Mid-curve, where it bends near the top, and one well just above the LLOQ, whose band reaches
  // beyond the lowest standard: open below.
  const std::vector<Case> cases = {
      {"mid", {1.1, 1.2}, 1}, {"top", {2.55, 2.6}, 10}, {"low", {0.116}, 1}};
  std::vector<SampleInput> wells;
  for (const Case& c : cases) {
    for (double r : c.responses) wells.push_back({c.name, r, c.dilution});
  }
  const AssayResult result = Evaluate(state, AssaySettings{}, wells);
  for (const Case& c : cases) {
    const SampleResult& sample = Named(result, c.name);
    double u = 0;
    for (double r : c.responses) u += r / static_cast<double>(c.responses.size());
    // The 4PL solved for x by hand: (A - D) / (u - D) - 1 = (x / C)^B.
    const double x = b[2] * std::pow((b[0] - b[3]) / (u - b[3]) - 1, 1 / b[1]);
    EXPECT_NEAR(*sample.Concentration, x, 1e-9 * x) << c.name;
    ASSERT_TRUE(sample.Confidence) << c.name;
    const FourPlBand band(state, u, static_cast<int>(c.responses.size()));
    const std::optional<double> low = band.Edge(x, 7.8125), high = band.Edge(x, 1000);
    ASSERT_EQ(sample.Confidence->Low.has_value(), low.has_value()) << c.name;
    ASSERT_EQ(sample.Confidence->High.has_value(), high.has_value()) << c.name;
    if (low) {
      EXPECT_NEAR(*sample.Confidence->Low, *low * c.dilution, 1e-6 * x * c.dilution) << c.name;
    }
    if (high) {
      EXPECT_NEAR(*sample.Confidence->High, *high * c.dilution, 1e-6 * x * c.dilution) << c.name;
    }
  }
  EXPECT_FALSE(Named(result, "low").Confidence->Low);  // open: beyond the standards
  const CalibrationInterval top = *Named(result, "top").Confidence;
  const double reported = *Named(result, "top").Reported;
  EXPECT_GT(*top.High - reported, 1.2 * (reported - *top.Low));  // the curve flattens upwards
}

TEST_F(AssayTest, SamplesOutsideTheRangeReportItsLimitAndKeepTheCurvesValue) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const AssayResult result = Evaluate(state, AssaySettings{},
                                      {{"fine", 1.0, 10},
                                       {"fine", 1.02, 10},
                                       {"cv", 1.0, 1},
                                       {"cv", 1.5, 1},
                                       {"low", 0.07, 2},
                                       {"high", 3.0, 10},
                                       {"top", 3.5, 1},
                                       {"bottom", 0.01, 1}});
  ASSERT_TRUE(result.Verdict.Accepted);
  struct Expected {
    const char* name;
    std::vector<SampleFlag> flags;
    bool concentration;
    ReportedKind reported;
    std::optional<double> limit;
    IntervalAbsence absence;
  };
  const std::vector<Expected> expected = {
      {"fine", {}, true, ReportedKind::Number, {}, IntervalAbsence::None},
      {"cv", {SampleFlag::HighCv}, true, ReportedKind::Number, {}, IntervalAbsence::None},
      {"low",
       {SampleFlag::BelowLloq},
       true,
       ReportedKind::BelowLloq,
       7.8125 * 2,
       IntervalAbsence::OutsideLimits},
      {"high",
       {SampleFlag::AboveUloq},
       true,
       ReportedKind::AboveUloq,
       10000,
       IntervalAbsence::OutsideLimits},
      // Beyond the top plateau (A = 3.17) and below the bottom one (D = 0.042): no concentration,
      // but a side of the range.
      {"top",
       {SampleFlag::AboveUloq},
       false,
       ReportedKind::AboveUloq,
       1000,
       IntervalAbsence::NoSolution},
      {"bottom",
       {SampleFlag::BelowLloq},
       false,
       ReportedKind::BelowLloq,
       7.8125,
       IntervalAbsence::NoSolution},
  };
  for (const Expected& e : expected) {
    const SampleResult& sample = Named(result, e.name);
    EXPECT_EQ(sample.Flags, e.flags) << e.name;
    EXPECT_EQ(sample.Concentration.has_value(), e.concentration) << e.name;
    EXPECT_EQ(sample.BeyondCurve, !e.concentration) << e.name;
    EXPECT_EQ(sample.ReportedAs, e.reported) << e.name;
    EXPECT_EQ(sample.Reported.has_value(), e.reported == ReportedKind::Number) << e.name;
    EXPECT_EQ(sample.ReportedLimit, e.limit) << e.name;
    EXPECT_EQ(sample.ConfidenceAbsence, e.absence) << e.name;
    EXPECT_EQ(sample.Confidence.has_value(), e.absence == IntervalAbsence::None) << e.name;
  }
  const SampleResult& fine = Named(result, "fine");
  EXPECT_NEAR(*fine.Reported, 10 * *fine.Concentration, 1e-12 * *fine.Reported);
  EXPECT_LT(*fine.Confidence->Low, *fine.Reported);
  EXPECT_GT(*fine.Confidence->High, *fine.Reported);
  EXPECT_LT(*Named(result, "low").Concentration, 7.8125);
  EXPECT_GT(*Named(result, "high").Concentration, 1000);
}

TEST_F(AssayTest, AFallingCurvePutsHighResponsesBelowTheRange) {
  // A competitive assay: the response falls as the concentration rises.
  const core::AppState state = Fitted(
      RowsOf({{1, 2.1}, {3, 1.9}, {10, 1.45}, {30, 0.9}, {100, 0.45}, {300, 0.22}, {1000, 0.14}}),
      Curve(5));
  const AssayResult result =
      Evaluate(state, AssaySettings{}, {{"over", 3.0, 1}, {"sat", 0, 1, QStringLiteral("OVER")}});
  ASSERT_TRUE(result.Verdict.Accepted) << result.Verdict.Reasons.join(u';').toStdString();
  EXPECT_EQ(Named(result, "over").Flags, (std::vector<SampleFlag>{SampleFlag::BelowLloq}));
  EXPECT_EQ(Named(result, "sat").Flags,
            (std::vector<SampleFlag>{SampleFlag::BelowLloq, SampleFlag::Saturated}));
  EXPECT_EQ(Named(result, "sat").ReportedAs, ReportedKind::BelowLloq);
  EXPECT_EQ(*Named(result, "sat").ReportedLimit, *result.Verdict.Lloq);
}

TEST_F(AssayTest, AReaderTextLeavesItsWellOutAndSaysWhatItMeans) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const QString over = QStringLiteral("OVRFLW"), masked = QStringLiteral("Masked");
  const AssayResult result = Evaluate(state, AssaySettings{},
                                      {{"part", 1.0, 1},
                                       {"part", 0, 1, over},
                                       {"part", 1.02, 1},
                                       {"all", 0, 4, over},
                                       {"all", 0, 4, over},
                                       {"none", 0, 1, masked}});
  const SampleResult& part = Named(result, "part");
  EXPECT_EQ(part.Responses, (std::vector<double>{1.0, 1.02}));
  EXPECT_EQ(part.Unread, QStringList{over});
  EXPECT_DOUBLE_EQ(*part.MeanResponse, 1.01);
  EXPECT_EQ(part.Flags, (std::vector<SampleFlag>{SampleFlag::Saturated}));
  EXPECT_EQ(part.ReportedAs, ReportedKind::Number);
  const SampleResult& all = Named(result, "all");
  EXPECT_FALSE(all.MeanResponse);
  EXPECT_EQ(all.Flags, (std::vector<SampleFlag>{SampleFlag::AboveUloq, SampleFlag::Saturated}));
  EXPECT_EQ(all.ReportedAs, ReportedKind::AboveUloq);
  EXPECT_EQ(all.ReportedLimit, 4000);
  const SampleResult& none = Named(result, "none");
  EXPECT_EQ(none.Flags, (std::vector<SampleFlag>{SampleFlag::NoReading}));
  EXPECT_EQ(none.ReportedAs, ReportedKind::None);
  EXPECT_FALSE(none.Concentration);
}

TEST_F(AssayTest, ARejectedCurveReportsNothing) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  AssaySettings strict;
  strict.MinLevels = 9;
  const AssayResult result = Evaluate(state, strict, {{"fine", 1.0, 1}, {"high", 3.5, 1}});
  ASSERT_FALSE(result.Verdict.Accepted);
  for (const SampleResult& sample : result.Samples) {
    EXPECT_EQ(sample.Flags.front(), SampleFlag::CurveRejected);
    EXPECT_EQ(sample.ReportedAs, ReportedKind::CurveRejected);
    EXPECT_FALSE(sample.Reported);
    EXPECT_FALSE(sample.Confidence);
  }
  EXPECT_TRUE(Named(result, "fine").Concentration);  // the curve's value, for who needs it
  EXPECT_EQ(Named(result, "fine").ConfidenceAbsence, IntervalAbsence::CurveRejected);
}

TEST_F(AssayTest, ALineBelowItsInterceptGivesANegativeConcentrationButReportsTheLimit) {
  const core::AppState state = Fitted(RowsOf(kLine), Curve(0));
  const AssayResult result = Evaluate(state, AssaySettings{}, {{"blank", 0.2, 1}});
  const SampleResult& blank = Named(result, "blank");
  ASSERT_TRUE(blank.Concentration);
  EXPECT_LT(*blank.Concentration, 0);
  EXPECT_EQ(blank.Flags, (std::vector<SampleFlag>{SampleFlag::BelowLloq}));
  EXPECT_EQ(blank.ReportedAs, ReportedKind::BelowLloq);
  EXPECT_EQ(blank.ReportedLimit, 1);
}

TEST_F(AssayTest, TheCvIsOfTheResponsesTheCurveSees) {
  core::CalcInputs inputs = Curve(5, core::Weighting::InverseY2);
  inputs.SubtractBackground = true;
  inputs.BackgroundText = QStringLiteral("0.04");
  std::vector<std::pair<QString, QString>> rows =
      core::testing::BenchRows("elisa4pl_2fold_dup.tsv");
  for (auto& [x, y] : rows) y = QString::number(y.toDouble() + 0.04, 'g', 17);
  const core::AppState withBlank = Fitted(rows, inputs);
  const AssayResult result = Evaluate(withBlank, AssaySettings{}, {{"s", 0.5, 1}, {"s", 0.6, 1}});
  const double sd = std::sqrt(((0.5 - 0.55) * (0.5 - 0.55) + (0.6 - 0.55) * (0.6 - 0.55)) / 1);
  const SampleResult& s = Named(result, "s");
  EXPECT_DOUBLE_EQ(*s.MeanResponse, 0.55);
  EXPECT_NEAR(*s.Sd, sd, 1e-14);
  EXPECT_NEAR(*s.Cv, sd / (0.55 - 0.04) * 100, 1e-10);
  // The same wells with the blank taken off beforehand give the same CV.
  const core::AppState subtracted = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                           Curve(5, core::Weighting::InverseY2));
  const AssayResult before =
      Evaluate(subtracted, AssaySettings{}, {{"s", 0.46, 1}, {"s", 0.56, 1}});
  EXPECT_NEAR(*Named(before, "s").Cv, *s.Cv, 1e-9);
  EXPECT_NEAR(*result.Standards[0].Cv, *before.Standards[0].Cv, 1e-9);
}

TEST_F(AssayTest, ADilutionSeriesIsTheMeanOfItsDilutionsInRange) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  // P at 1 in 2 (in range), 1 in 10 (in range) and 1 in 1000 (below the LLOQ); H, a hook: the
  // least diluted reads far lower than the others.
  const AssayResult result = Evaluate(state, AssaySettings{},
                                      {{"P", 1.3, 2},
                                       {"P", 0.31, 10},
                                       {"P", 0.06, 1000},
                                       {"single", 1.0, 3},
                                       {"H", 0.9, 1},
                                       {"H", 1.2, 10}});
  ASSERT_EQ(result.Series.size(), 2u);
  const DilutionSeries& p = result.Series[0];
  const double two = *Named(result, "P", 2).Reported, ten = *Named(result, "P", 10).Reported;
  EXPECT_EQ(p.Name, QStringLiteral("P"));
  EXPECT_EQ(p.Dilutions, (std::vector<double>{2, 10, 1000}));
  EXPECT_EQ(p.DilutionsUsed, (std::vector<double>{2, 10}));
  EXPECT_DOUBLE_EQ(*p.Reported, (two + ten) / 2);
  const bool nonlinear = std::fabs(two - ten) / 2 > 0.2 * (two + ten) / 2;
  EXPECT_EQ(Has(p.Flags, SampleFlag::DilutionNonlinear), nonlinear);
  EXPECT_EQ(Named(result, "P", 1000).ReportedAs, ReportedKind::BelowLloq);
  EXPECT_EQ(Named(result, "single").Series, -1);

  const DilutionSeries& h = result.Series[1];
  const double one = *Named(result, "H", 1).Reported, tenfold = *Named(result, "H", 10).Reported;
  ASSERT_GT(std::fabs(one - tenfold) / 2, 0.2 * (one + tenfold) / 2);
  EXPECT_EQ(h.Flags, (std::vector<SampleFlag>{SampleFlag::DilutionNonlinear}));
  for (double d : {1.0, 10.0}) {
    EXPECT_EQ(Named(result, "H", d).Flags,
              (std::vector<SampleFlag>{SampleFlag::DilutionNonlinear}));
    EXPECT_EQ(Named(result, "H", d).Series, 1);
  }
}

TEST_F(AssayTest, TheSplineReadsConcentrationsWithoutAnInterval) {
  const core::AppState state = Fitted(RowsOf({{0, 0.1}, {1, 0.5}, {2, 0.8}, {4, 1.2}}), Curve(9));
  AssaySettings settings;
  settings.MinLevels = 3;
  const AssayResult result = Evaluate(state, settings, {{"S", 0.65, 1}});
  const SampleResult& sample = Named(result, "S");
  EXPECT_TRUE(sample.Concentration);
  EXPECT_FALSE(sample.Confidence);
  EXPECT_EQ(sample.ConfidenceAbsence, IntervalAbsence::NoParameters);
}

}  // namespace
}  // namespace assay
