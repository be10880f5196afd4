#include "optim/marquardt.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

#include "numeric/matrices.h"
#include "optim/line_search.h"

namespace optim {
namespace {

// y = a exp(b x), a = B[1], b = B[2]; B[0] is not fitted.
constexpr int kPoints = 6;
constexpr std::array<double, kPoints> kX = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
constexpr std::array<double, kPoints> kNoise = {0.01, -0.02, 0.015, -0.01, 0.02, -0.005};

std::array<double, kPoints> dataY;
int hessianCalls = 0;
int objectiveCalls = 0;
// The Hessian procedure's call on which it sends the run far off (0: never).
int misleadingCall = 0;

void UseData(double a, double b, bool noisy) {
  for (int i = 0; i < kPoints; ++i) {
    dataY[i] = a * std::exp(b * kX[i]) * (noisy ? 1.0 + kNoise[i] : 1.0);
  }
}

double SumOfSquares(const TVector& B) {
  ++objectiveCalls;
  double sum = 0.0;
  for (int i = 0; i < kPoints; ++i) {
    const double r = dataY[i] - B[1] * std::exp(B[2] * kX[i]);
    sum += r * r;
  }
  return sum;
}

// G = -J^T r and H = J^T J: half the gradient and half the Gauss-Newton Hessian.
void GaussNewton(TObjectiveFunc, const TVector& B, int Lb, int Ub, TVector& G, TMatrix& H) {
  ++hessianCalls;
  if (hessianCalls == misleadingCall) {
    for (int k = Lb; k <= Ub; ++k) {
      G[k] = -1.0;
      for (int l = Lb; l <= Ub; ++l) H[k][l] = k == l ? 1e-3 : 0.0;
    }
    return;
  }
  for (int k = Lb; k <= Ub; ++k) {
    G[k] = 0.0;
    for (int l = Lb; l <= Ub; ++l) H[k][l] = 0.0;
  }
  for (int i = 0; i < kPoints; ++i) {
    const double e = std::exp(B[2] * kX[i]);
    const double r = dataY[i] - B[1] * e;
    const double d[3] = {0.0, e, B[1] * kX[i] * e};
    for (int k = Lb; k <= Ub; ++k) {
      G[k] -= d[k] * r;
      for (int l = Lb; l <= Ub; ++l) H[k][l] += d[k] * d[l];
    }
  }
}

void SingularHessian(TObjectiveFunc, const TVector&, int Lb, int Ub, TVector& G, TMatrix& H) {
  for (int k = Lb; k <= Ub; ++k) {
    G[k] = 1.0;
    for (int l = Lb; l <= Ub; ++l) H[k][l] = 0.0;
  }
}

struct RunResult {
  int code = 0;
  TVector x;
  double fMin = 0.0;
  TMatrix hInv;
};

RunResult RunExponentialFit(TVector start,
                            int maxIter,
                            THessianProc hessian = GaussNewton,
                            const MarquardtOptions& options = {}) {
  RunResult run;
  run.x = start;
  numeric::NewMatrix(run.hInv, 2, 2);
  hessianCalls = 0;
  objectiveCalls = 0;
  MarquardtWork work;
  run.code = Marquardt(SumOfSquares, hessian, run.x, 1, 2, maxIter, 0.001, run.fMin, run.hInv, work,
                       options);
  return run;
}

class MarquardtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LineSearchStateInstance() = {};
    UseData(2.0, 0.3, true);
    misleadingCall = 0;
  }
  const TVector m_start = {-7.0, 1.0, 0.1};
};

TEST_F(MarquardtTest, ConvergesToTheLeastSquaresMinimum) {
  const RunResult run = RunExponentialFit(m_start, 4000);
  ASSERT_EQ(run.code, 0);
  EXPECT_EQ(run.x[0], -7.0);  // outside Lb..Ub: untouched

  // The normal equations J^T r = 0 hold at the result (the final full Gauss-Newton step), to
  // a tiny fraction of the gradient at the start (about 100).
  TVector g(3);
  TMatrix h(3, TVector(3));
  GaussNewton(SumOfSquares, run.x, 1, 2, g, h);
  EXPECT_NEAR(g[1], 0.0, 1e-6);
  EXPECT_NEAR(g[2], 0.0, 1e-6);
  EXPECT_NEAR(run.x[1], 2.0, 0.05);
  EXPECT_NEAR(run.x[2], 0.3, 0.01);
  EXPECT_NEAR(run.fMin, SumOfSquares(run.x), 1e-6 * run.fMin);

  // Hinv is the undamped inverse Hessian: Hinv H = I at the solution, to the last step's size.
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) {
      const double product = run.hInv[i][1] * h[1][j] + run.hInv[i][2] * h[2][j];
      EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-4) << i << "," << j;
    }
  }
}

TEST_F(MarquardtTest, TwoIdenticalRunsGiveIdenticalResults) {
  const RunResult first = RunExponentialFit(m_start, 4000);
  const RunResult second = RunExponentialFit(m_start, 4000);
  EXPECT_EQ(first.code, second.code);
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.fMin, second.fMin);
  EXPECT_EQ(first.hInv, second.hInv);
}

// The objective at a line search's start is the run's current minimum: taken as known, the run is
// the same to the last bit, one evaluation fewer per line search.
TEST_F(MarquardtTest, ReusingTheStartValueGivesTheSameRunWithFewerEvaluations) {
  const RunResult standard = RunExponentialFit(m_start, 4000);
  const int standardCalls = objectiveCalls;
  const RunResult reusing = RunExponentialFit(m_start, 4000, GaussNewton, {0.01, false, true});
  EXPECT_EQ(reusing.code, standard.code);
  EXPECT_EQ(reusing.x, standard.x);
  EXPECT_EQ(reusing.fMin, standard.fMin);
  EXPECT_EQ(reusing.hInv, standard.hInv);
  // One line search per pass but the final one here (no step is rejected).
  EXPECT_EQ(objectiveCalls, standardCalls - (hessianCalls - 1));
}

TEST_F(MarquardtTest, ACoarserLineSearchReachesTheMinimumWithFewerEvaluations) {
  const RunResult standard = RunExponentialFit(m_start, 4000);
  const int standardCalls = objectiveCalls;
  const RunResult coarse = RunExponentialFit(m_start, 4000, GaussNewton, {0.6, false, false});
  ASSERT_EQ(coarse.code, 0);
  EXPECT_LT(objectiveCalls, standardCalls);
  EXPECT_NEAR(SumOfSquares(coarse.x), SumOfSquares(standard.x), 1e-9 * SumOfSquares(standard.x));
}

// The final Gauss-Newton step is taken unseen; a Hessian that misleads it at the converged point
// throws the standard run far off, while a checked final step leaves the run where it converged.
TEST_F(MarquardtTest, ACheckedFinalStepThatRaisesTheObjectiveIsNotTaken) {
  ASSERT_EQ(RunExponentialFit(m_start, 4000).code, 0);
  misleadingCall = hessianCalls;  // the final pass's
  const RunResult thrown = RunExponentialFit(m_start, 4000);
  ASSERT_EQ(thrown.code, 0);
  const RunResult checked = RunExponentialFit(m_start, 4000, GaussNewton, {0.01, true, false});
  ASSERT_EQ(checked.code, 0);
  EXPECT_GT(SumOfSquares(thrown.x), 1000 * SumOfSquares(checked.x));
  EXPECT_NEAR(checked.x[1], 2.0, 0.05);
  EXPECT_NEAR(checked.x[2], 0.3, 0.01);
  EXPECT_NEAR(checked.fMin, SumOfSquares(checked.x), 1e-6 * checked.fMin);

  misleadingCall = 0;  // a sound final step is taken as before
  EXPECT_EQ(RunExponentialFit(m_start, 4000, GaussNewton, {0.01, true, false}).x,
            RunExponentialFit(m_start, 4000).x);
}

TEST_F(MarquardtTest, PassLimitIsCheckedAfterTheFinalPassToo) {
  EXPECT_EQ(RunExponentialFit(m_start, 1).code, -3);

  const RunResult converged = RunExponentialFit(m_start, 4000);
  ASSERT_EQ(converged.code, 0);
  const int passes = hessianCalls;  // one Hessian per pass
  ASSERT_GE(passes, 2);

  const RunResult lastPassAtLimit = RunExponentialFit(m_start, passes);
  EXPECT_EQ(lastPassAtLimit.code, -3);
  EXPECT_EQ(lastPassAtLimit.x, converged.x);
  EXPECT_EQ(RunExponentialFit(m_start, passes + 1).code, 0);
}

TEST_F(MarquardtTest, ZeroObjectiveAtTheStartEndsOnTheLineSearchLimit) {
  UseData(2.0, 0.3, false);
  const TVector exact = {-7.0, 2.0, 0.3};
  ASSERT_EQ(SumOfSquares(exact), 0.0);
  const RunResult run = RunExponentialFit(exact, 4000);
  EXPECT_EQ(run.code, -3);
  EXPECT_EQ(run.x, exact);
  EXPECT_EQ(hessianCalls, 1);
}

TEST_F(MarquardtTest, SingularDampedSystemEndsTheRunAtTheStart) {
  const RunResult run = RunExponentialFit(m_start, 4000, SingularHessian);
  EXPECT_EQ(run.code, -1);
  EXPECT_EQ(run.x, m_start);
}

// F = (X[0] - 5)^2 + (X[1] - 1)^2 fitted over X[1] alone. The line search's trial points hold 0
// below Lb, so every trial looks 25 worse than the start and is rejected.
double ShiftedBelowLb(const TVector& X) {
  return (X[0] - 5.0) * (X[0] - 5.0) + (X[1] - 1.0) * (X[1] - 1.0);
}

void ShiftedBelowLbHessian(TObjectiveFunc, const TVector& X, int, int, TVector& G, TMatrix& H) {
  G[1] = X[1] - 1.0;
  H[1][1] = 1.0;
}

TEST_F(MarquardtTest, DampingAboveTheLimitAfterSixRejections) {
  TVector x = {5.0, 3.0};
  TMatrix hInv(2, TVector(2));
  double fMin = 0.0;
  EXPECT_EQ(Marquardt(ShiftedBelowLb, ShiftedBelowLbHessian, x, 1, 1, 4000, 0.001, fMin, hInv), -2);
  EXPECT_EQ(x[0], 5.0);
  // X is where the last rejected line search left it: the minimum along the direction.
  EXPECT_NEAR(x[1], 1.0, 0.05);
  EXPECT_EQ(LineSearchStateInstance().Trial[0], 0.0);
}

// A minimum that moves one unit further at every pass (counted by the Hessian procedure) and
// lies one lower each time, so that every pass is accepted and none converges, until pass
// kRisePass, from which the objective is higher than the last minimum everywhere and every trial
// is rejected. By then the damping has decayed tenfold at each of several hundred passes.
constexpr int kRisePass = 400;
constexpr long kEvaluationBudget = 1000000;
int movingPasses = 0;
long movingEvaluations = 0;

struct EvaluationBudgetExceeded {};

double MovingMinimum(const TVector& X) {
  if (++movingEvaluations > kEvaluationBudget) throw EvaluationBudgetExceeded{};
  const double level = movingPasses < kRisePass ? 1000.0 - movingPasses : 1000.0 - kRisePass + 20;
  const double d = X[1] - movingPasses;
  return level + d * d;
}

void MovingMinimumHessian(TObjectiveFunc, const TVector& X, int, int, TVector& G, TMatrix& H) {
  ++movingPasses;
  G[1] = X[1] - movingPasses;
  H[1][1] = 1.0;
}

TEST_F(MarquardtTest, RejectionsAfterHundredsOfAcceptedPassesStillEndTheRun) {
  movingPasses = 0;
  movingEvaluations = 0;
  TVector x = {0.0, 0.0};
  TMatrix hInv(2, TVector(2));
  double fMin = 0.0;
  int code = 0;
  // Bounded by the evaluation budget rather than a clock: a damping factor that has decayed to
  // 0 stays 0 when multiplied, and the same trial would repeat for ever.
  ASSERT_NO_THROW(
      code = Marquardt(MovingMinimum, MovingMinimumHessian, x, 1, 1, 4000, 0.001, fMin, hInv));
  EXPECT_EQ(code, -2);
  EXPECT_EQ(movingPasses, kRisePass);
  EXPECT_NEAR(x[1], kRisePass, 0.05);
}

struct ConvergenceCase {
  const char* name;
  TVector x0;
  TVector x;
  int lb;
  int ub;
  bool expected;
};

void PrintTo(const ConvergenceCase& c, std::ostream* os) { *os << c.name; }

class ParametersConvergedTest : public ::testing::TestWithParam<ConvergenceCase> {};

TEST_P(ParametersConvergedTest, RelativeOrAbsoluteTolerance) {
  const ConvergenceCase& c = GetParam();
  EXPECT_EQ(ParametersConverged(c.x0, c.x, c.lb, c.ub, 0.001), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ParametersConvergedTest,
    ::testing::Values(
        ConvergenceCase{"RelativeInside", {0, 1000}, {0, 1000.9}, 1, 1, true},
        ConvergenceCase{"RelativeBoundaryIsOutside", {0, 1000}, {0, 1001}, 1, 1, false},
        ConvergenceCase{"AbsoluteBelowOne", {0, 0.1}, {0, 0.1009}, 1, 1, true},
        ConvergenceCase{"AbsoluteBelowOneOutside", {0, 0.1}, {0, 0.1011}, 1, 1, false},
        ConvergenceCase{"NegativeParameter", {0, -500}, {0, -500.4}, 1, 1, true},
        ConvergenceCase{"OneParameterFails", {1, 2, 3}, {1, 2.01, 3}, 0, 2, false},
        ConvergenceCase{"OutsideTheRangeIgnored", {9, 2, 3}, {0, 2, 3}, 1, 2, true},
        ConvergenceCase{"EmptyRangeStillTestsLb", {0, 1, 5}, {0, 2, 5}, 1, 0, false},
        ConvergenceCase{"EmptyRangeLbEqual", {0, 1, 5}, {0, 1, 7}, 1, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace optim
