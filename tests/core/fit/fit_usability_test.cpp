// The check of a fitted curve: usable where the fit reached its minimum, not usable where a
// parameter leaves the model's domain, the curve is not finite at a point, or a further step
// would still lower the sum of squares. The minimum and the gain of one more step are worked out
// here with a Gauss-Newton iteration of the test's own (long double, numerical derivatives).
#include "core/fit/fit_usability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/models.h"
#include "core/fit/curve_codes.h"
#include "core/fit/merged_replicates.h"
#include "core/fit_test_support.h"
#include "core/weighted_least_squares.h"

namespace core {
namespace {

using testing::FitStateTest;

// A four-parameter standard curve in duplicate with a few per cent of noise.
struct Standards {
  TVector X{0.0}, Y{0.0}, W;
  TVector BMin = TVector(5, -1e6), BMax = TVector(5, 1e6);

  explicit Standards(bool weighted) {
    const double noise[] = {0.02,   -0.03, 0.01, 0.025,  -0.02, 0.015, -0.01, 0.03,
                            -0.025, 0.02,  0.01, -0.015, 0.02,  -0.01, 0.005, -0.02};
    int k = 0;
    for (double x = 1000; x > 7; x /= 2) {
      for (int r = 0; r < 2; ++r, ++k) {
        X.push_back(x);
        Y.push_back((0.05 + 3.1 / (1 + std::pow(x / 150, 1.3))) * (1 + noise[k]));
      }
    }
    if (weighted) {
      W.assign(Y.size(), 0.0);
      for (std::size_t i = 1; i < Y.size(); ++i) W[i] = 1 / Y[i];
    }
  }
  int N() const { return static_cast<int>(X.size()) - 1; }
  CatalogueFitProblem Problem() { return {X, Y, W, N(), BMin, BMax}; }
};

long double FourPl(long double x, const std::vector<long double>& b) {
  return b[3] + (b[0] - b[3]) / (1 + std::pow(x / b[2], b[1]));
}

long double Objective(const Standards& s, const std::vector<long double>& b) {
  long double sum = 0;
  for (int i = 1; i <= s.N(); ++i) {
    const long double r = s.Y[i] - FourPl(s.X[i], b);
    sum += (s.W.empty() ? 1.0L : s.W[i]) * r * r;
  }
  return sum;
}

// One Gauss-Newton step from b: the step and the decrease of the linearised objective.
struct Step {
  std::vector<long double> Delta;
  long double Decrease = 0;
};

Step GaussNewtonStep(const Standards& s, const std::vector<long double>& b) {
  testing::Matrix jtj(4, std::vector<long double>(4, 0));
  std::vector<long double> jtr(4, 0);
  for (int i = 1; i <= s.N(); ++i) {
    const long double w = s.W.empty() ? 1.0L : s.W[i];
    long double d[4];
    for (int k = 0; k < 4; ++k) {
      std::vector<long double> up = b, down = b;
      const long double h = 1e-7L * std::fabs(b[k]);
      up[k] += h;
      down[k] -= h;
      d[k] = (FourPl(s.X[i], up) - FourPl(s.X[i], down)) / (2 * h);
    }
    const long double r = s.Y[i] - FourPl(s.X[i], b);
    for (int k = 0; k < 4; ++k) {
      jtr[k] += w * d[k] * r;
      for (int l = 0; l < 4; ++l) jtj[k][l] += w * d[k] * d[l];
    }
  }
  Step step;
  step.Delta = testing::SolveLinear(jtj, jtr);
  for (int k = 0; k < 4; ++k) step.Decrease += jtr[k] * step.Delta[k];
  return step;
}

// The least-squares curve, by Gauss-Newton from near it.
std::vector<long double> Minimum(const Standards& s) {
  std::vector<long double> b = {3.15, 1.3, 150, 0.05};
  for (int pass = 0; pass < 50; ++pass) {
    const Step step = GaussNewtonStep(s, b);
    for (int k = 0; k < 4; ++k) b[k] += step.Delta[k];
  }
  return b;
}

TVector Params(const std::vector<long double>& b) {
  return {static_cast<double>(b[0]), static_cast<double>(b[1]), static_cast<double>(b[2]),
          static_cast<double>(b[3])};
}

class FitUsabilityTest : public FitStateTest {
 protected:
  void SetUp() override {
    FitStateTest::SetUp();
    catalogue::SelectModel(kFourPlCode, TVector(5, 0.0));
  }
};

TEST_F(FitUsabilityTest, TheMinimumIsUsableAndOneStepGainsNothing) {
  for (const bool weighted : {false, true}) {
    SCOPED_TRACE(weighted ? "weighted" : "unweighted");
    Standards s(weighted);
    const FitCheck check = CheckFit(s.Problem(), Params(Minimum(s)));
    EXPECT_EQ(check.Usability, FitUsability::Usable);
    EXPECT_LT(check.PredictedGain, 1e-12);
  }
}

// Off the minimum along the curve's own slope direction, the residuals lean on the parameters:
// a tenth of the way from the minimum to a start the estimate might give is far too near to be
// seen by the minimiser's tolerance on the parameters, and far from stationary.
TEST_F(FitUsabilityTest, APointShortOfTheMinimumIsNotStationary) {
  for (const bool weighted : {false, true}) {
    SCOPED_TRACE(weighted ? "weighted" : "unweighted");
    Standards s(weighted);
    const std::vector<long double> minimum = Minimum(s);
    std::vector<long double> off = minimum;
    off[1] *= 1.05;
    off[2] *= 0.9;
    EXPECT_EQ(CheckFit(s.Problem(), Params(off)).Usability, FitUsability::NotStationary);
  }
}

// The predicted gain of one step is the decrease of the linearised objective, as a share of the
// objective: near the minimum it is the gain of going there.
TEST_F(FitUsabilityTest, ThePredictedGainIsThatOfOneGaussNewtonStep) {
  Standards s(false);
  const std::vector<long double> minimum = Minimum(s);
  std::vector<long double> near = minimum;
  near[2] *= 1.001;
  near[3] += 0.0005;
  const FitCheck check = CheckFit(s.Problem(), Params(near));
  ASSERT_EQ(check.Usability, FitUsability::Usable);
  const long double objective = Objective(s, near);
  const long double expected = GaussNewtonStep(s, near).Decrease / objective;
  EXPECT_NEAR(check.PredictedGain, static_cast<double>(expected), 1e-6 * expected);
  const long double actual = (objective - Objective(s, minimum)) / objective;
  EXPECT_NEAR(check.PredictedGain, static_cast<double>(actual), 0.05 * actual);
}

TEST_F(FitUsabilityTest, ParametersOutsideTheDomainOrNotFiniteAreNotUsable) {
  Standards s(false);
  const TVector minimum = Params(Minimum(s));
  TVector negativeMidpoint = minimum;
  negativeMidpoint[2] = -minimum[2];
  EXPECT_EQ(CheckFit(s.Problem(), negativeMidpoint).Usability, FitUsability::OutsideDomain);
  TVector notANumber = minimum;
  notANumber[0] = NAN;
  EXPECT_EQ(CheckFit(s.Problem(), notANumber).Usability, FitUsability::OutsideDomain);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

// Asymptotes so far apart that the residuals' squares overflow: the curve is finite nowhere that
// counts, and the check leaves no fault flag behind.
TEST_F(FitUsabilityTest, ACurveWhoseSumOfSquaresOverflowsIsNotUsable) {
  Standards s(false);
  const TVector far = {1e200, 1.3, 150, -1e200};
  EXPECT_EQ(CheckFit(s.Problem(), far).Usability, FitUsability::CurveNotFinite);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

// Data that lie on the curve: the residuals are rounding, pointing anywhere, and the fit counts as
// exact, so as stationary.
TEST_F(FitUsabilityTest, AnExactFitIsUsableWhateverItsResidualsLeanOn) {
  Standards s(false);
  const TVector b = {3.15, 1.3, 150, 0.05};
  for (int i = 1; i <= s.N(); ++i) s.Y[i] = catalogue::ModelValue(s.X[i], b) * (1 + 1e-9 * i);
  EXPECT_EQ(CheckFit(s.Problem(), b).Usability, FitUsability::Usable);
  double mean = 0, variation = 0;
  for (int i = 1; i <= s.N(); ++i) mean += s.Y[i] / s.N();
  for (int i = 1; i <= s.N(); ++i) variation += (s.Y[i] - mean) * (s.Y[i] - mean);
  EXPECT_NEAR(ExactObjective(s.Problem()), kExactShare * variation, 1e-12 * variation);
}

// The merged replicates stand for the given points: the same check, the same predicted gain.
TEST_F(FitUsabilityTest, TheMergedReplicatesAreCheckedAsTheGivenPoints) {
  for (const bool weighted : {false, true}) {
    SCOPED_TRACE(weighted ? "weighted" : "unweighted");
    Standards s(weighted);
    const std::vector<long double> minimum = Minimum(s);
    std::vector<long double> near = minimum;
    near[2] *= 1.001;
    const MergedReplicates merged(s.Problem());
    for (const TVector& at : {Params(minimum), Params(near)}) {
      const FitCheck given = CheckFit(s.Problem(), at);
      const FitCheck fromMerged = CheckFit(merged.Problem(), at);
      EXPECT_EQ(fromMerged.Usability, given.Usability);
      EXPECT_NEAR(fromMerged.PredictedGain, given.PredictedGain,
                  1e-9 * given.PredictedGain + 1e-15);
    }
    EXPECT_NEAR(ExactObjective(merged.Problem()), ExactObjective(s.Problem()),
                1e-12 * ExactObjective(s.Problem()));
  }
}

}  // namespace
}  // namespace core
