// Each model recovers the parameters its data were generated from, through the fit entry with
// the application's settings, with exact responses and with a small multiplicative noise.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using TrueCurve = std::function<double(double X, const std::vector<double>& B)>;

struct FitProblem {
  std::string Name;
  int Code;
  TVector Options;
  TrueCurve Truth;
  std::vector<double> B;  // the generating parameters over Low..High (earlier ones unused)
  std::vector<double> X;  // doses, each measured in duplicate
  double Noise;           // relative amplitude of the noise
  double Tolerance;       // allowed relative error of every fitted parameter
};

void PrintTo(const FitProblem& p, std::ostream* os) { *os << p.Name; }

// A fixed, zero-mean pattern, so that every run fits the same data.
constexpr std::array<double, 7> kNoisePattern = {0.9, -1.1, 0.4, -0.2, 1.0, -0.7, -0.3};

Points Generate(const FitProblem& p) {
  Points points;
  int i = 0;
  for (int replicate = 0; replicate < 2; ++replicate) {
    for (double x : p.X) {
      const double noise = p.Noise * kNoisePattern[i++ % kNoisePattern.size()];
      points.Add(x, p.Truth(x, p.B) * (1 + noise));
    }
  }
  numeric::ClearFaultFlags();  // pow(0, negative) of the truth at X = 0 is infinite, as meant
  return points;
}

class Recovery : public CatalogueTest, public ::testing::WithParamInterface<FitProblem> {};

TEST_P(Recovery, FitsTheGeneratingParameters) {
  const FitProblem& p = GetParam();
  Points points = Generate(p);
  SelectModel(p.Code, p.Options);
  const AppFit fit = FitLikeTheApplication(points);
  ASSERT_EQ(fit.Result, 0);
  for (int k = LowParamIndex(); k <= HighParamIndex(); ++k) {
    EXPECT_NEAR(fit.B[k], p.B[k], p.Tolerance * std::fabs(p.B[k])) << "parameter " << k;
  }
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

double Line(double x, const std::vector<double>& b) { return b[0] + b[1] * x; }
double Cubic(double x, const std::vector<double>& b) {
  return b[0] + b[1] * x + b[2] * x * x + b[3] * x * x * x;
}
double Exponential(double x, const std::vector<double>& b) {
  return b[0] + b[1] * (1 - std::exp(-b[2] * x));
}
double Hill(double x, const std::vector<double>& b) {
  return b[0] / (1 + std::pow(b[1] / x, b[2]));
}
double Logistic(double x, const std::vector<double>& b) {
  const double n = b.size() > 4 ? b[4] : 1.0;
  return b[0] + (b[1] - b[0]) / std::pow(1 + std::exp(-b[2] * x + b[3]), n);
}
double FivePl(double x, const std::vector<double>& b) {
  const double n = b.size() > 4 ? b[4] : 1.0;
  return b[3] + (b[0] - b[3]) / std::pow(1 + std::pow(x / b[2], b[1]), n);
}

const std::vector<double> kLinearX = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<double> kTimes = {0, 0.5, 1, 2, 3, 4, 6, 8, 10, 12};
const std::vector<double> kHillDoses = {5, 10, 20, 40, 80, 160, 320, 640, 1280};
const std::vector<double> kLogisticX = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12};
const std::vector<double> kTwoFold = {0, 7.8, 15.6, 31.25, 62.5, 125, 250, 500, 1000, 2000};
const std::vector<double> kThreeFold = {0, 4, 12, 37, 111, 333, 1000, 3000, 9000, 27000};

std::vector<FitProblem> Problems() {
  // The logistic estimates put A at the top of the responses, so the four- and five-parameter
  // truths are written that way round: a rising curve then has a negative slope B.
  std::vector<FitProblem> problems = {
      {"Line", 0, Options(), Line, {0.5, 1.2}, kLinearX, 0, 1e-12},
      {"Cubic", 2, Options(3), Cubic, {0.5, 1.2, -0.3, 0.02}, kLinearX, 0, 1e-9},
      {"Exponential", 5, Options(), Exponential, {0, 2, 0.35}, kTimes, 0, 1e-5},
      {"ExponentialConstantTerm", 5, Options(1), Exponential, {0.2, 2, 0.35}, kTimes, 0, 1e-5},
      {"Hill", 10, Options(), Hill, {2.8, 80, 1.4}, kHillDoses, 0, 1e-5},
      {"LogisticPlain", 11, Options(), Logistic, {0, 2.5, 0.8, 4}, kLogisticX, 0, 1e-5},
      {"LogisticConstantTerm", 11, Options(1), Logistic, {0.1, 2.5, 0.8, 4}, kLogisticX, 0, 1e-5},
      {"LogisticGeneral", 11, Options(0, 1), Logistic, {0, 2.5, 0.8, 4, 1.5}, kLogisticX, 0, 1e-5},
      {"LogisticBoth", 11, Options(1, 1), Logistic, {0.1, 2.5, 0.8, 4, 1.5}, kLogisticX, 0, 1e-5},
      {"LogisticFalling", 11, Options(1), Logistic, {3, 0.2, 1.1, 5}, kLogisticX, 0, 1e-5},
      {"FourParameter", 13, Options(), FivePl, {3.2, -1.3, 150, 0.05}, kTwoFold, 0, 1e-5},
      {"FourParameterFalling", 13, Options(), FivePl, {2.9, 0.9, 400, 0.1}, kThreeFold, 0, 1e-5},
      {"FiveParameter", 14, Options(), FivePl, {3.3, -1.6, 120, 0.05, 0.55}, kTwoFold, 0, 1e-5},
      {"FiveParameterFalling",
       14,
       Options(),
       FivePl,
       {3, 0.9, 600, 0.08, 1.8},
       kThreeFold,
       0,
       1e-5},
  };
  // The same curves with one per cent of noise: the fit still converges, near the truth.
  const std::vector<double> noisyTolerance = {0.03, 0.1, 0.03, 0.03, 0.05, 0.05, 0.05,
                                              0.1,  0.1, 0.05, 0.05, 0.05, 0.1,  0.15};
  const size_t exact = problems.size();
  for (size_t i = 0; i < exact; ++i) {
    FitProblem noisy = problems[i];
    noisy.Name += "Noisy";
    noisy.Noise = 0.01;
    noisy.Tolerance = noisyTolerance[i];
    problems.push_back(noisy);
  }
  return problems;
}

INSTANTIATE_TEST_SUITE_P(Models,
                         Recovery,
                         ::testing::ValuesIn(Problems()),
                         [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
}  // namespace catalogue::testing
