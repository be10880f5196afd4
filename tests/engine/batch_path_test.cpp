// The batch path of the nonlinear fit: with a batch that gives exactly the per-point values and
// derivatives, the fit must be the per-point fit bit for bit (the sums keep their order), also
// when the batch declines or raises a fault flag on some evaluations, and the objective must
// stop and store where the per-point loop does.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/allocation_counter.h"
#include "engine/exponential_model.h"
#include "engine/model_batch.h"
#include "engine/nonlinear_fit.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/arithmetic_fault.h"
#include "optim/line_search.h"

namespace engine {
namespace {

using testing::ExpDerivatives;
using testing::ExpValue;

// How the test batch behaves on its n-th call.
enum class Behaviour { Gives, DeclinesEveryOther, RaisesOverflowEveryOther };

struct BatchLog {
  Behaviour behaviour = Behaviour::Gives;
  int calls = 0;
  int given = 0;
};
BatchLog g_log;

volatile double g_huge = 1e308;

// The per-point functions at every point, so that a batch answer is exactly theirs.
bool Respond() {
  ++g_log.calls;
  if (g_log.behaviour == Behaviour::DeclinesEveryOther && g_log.calls % 2 == 0) return false;
  if (g_log.behaviour == Behaviour::RaisesOverflowEveryOther && g_log.calls % 2 == 0) {
    volatile double overflow = g_huge * 10;  // and still claims to have given its results
    (void)overflow;
  } else {
    ++g_log.given;
  }
  return true;
}

bool Prepare(BatchPoints&) { return true; }

bool Values(const BatchPoints& points, const TVector& B, double*, double* y) {
  for (int i = 0; i < points.N; ++i) y[i] = ExpValue(points.X[i], B);
  return Respond();
}

// ExpDerivatives' arithmetic at every point.
bool Derivatives(const BatchPoints& points, const TVector& B, const double*, double*, double* d) {
  for (int i = 0; i < points.N; ++i) {
    const double e = std::exp(B[2] * points.X[i]);
    d[points.Padded + i] = e;
    d[2 * points.Padded + i] = B[1] * points.X[i] * e;
  }
  return Respond();
}

const TModelBatch kBatch = {Prepare, Values, Derivatives};

constexpr int kPoints = 13;

class BatchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NonlinearFitStateInstance() = {};
    optim::LineSearchStateInstance() = {};
    g_log = {};
    numeric::ClearFaultFlags();
    numeric::NewVector(m_x, kPoints);
    numeric::NewVector(m_y, kPoints);
    numeric::NewVector(m_w, kPoints);
    for (int i = 1; i <= kPoints; ++i) {
      m_x[i] = 0.37 * (i - 1);
      m_y[i] = 2.0 * std::exp(0.3 * m_x[i]) * (1.0 + 0.02 * std::sin(7.0 * i));
      m_w[i] = 1.0 / (m_y[i] * m_y[i]);
    }
  }

  struct Fit {
    int code = 0;
    TVector b;
    TMatrix v;
  };

  Fit Run(const TModelBatch* batch, bool weighted) {
    Fit fit;
    fit.b = {-7.0, 1.0, 0.1};
    numeric::NewMatrix(fit.v, 2, 2);
    fit.code = weighted ? FitNonlinearWeighted(ExpValue, ExpDerivatives, m_x, m_y, m_w, kPoints, 1,
                                               2, 4000, 0.001, fit.b, m_bMin, m_bMax, fit.v, batch)
                        : FitNonlinear(ExpValue, ExpDerivatives, m_x, m_y, kPoints, 1, 2, 4000,
                                       0.001, fit.b, m_bMin, m_bMax, fit.v, batch);
    return fit;
  }

  static void ExpectIdentical(const Fit& a, const Fit& b) {
    EXPECT_EQ(a.code, b.code);
    for (int k = 0; k <= 2; ++k) {
      EXPECT_EQ(std::bit_cast<uint64_t>(a.b[k]), std::bit_cast<uint64_t>(b.b[k])) << k;
      for (int l = 1; l <= 2; ++l) {
        EXPECT_EQ(std::bit_cast<uint64_t>(a.v[k][l]), std::bit_cast<uint64_t>(b.v[k][l]));
      }
    }
  }

  TVector m_x, m_y, m_w;
  TVector m_bMin = {0.0, -1e6, -1e6};
  TVector m_bMax = {0.0, 1e6, 1e6};
};

TEST_F(BatchPathTest, IsThePerPointFitBitForBit) {
  for (bool weighted : {false, true}) {
    g_log = {};
    const Fit pointByPoint = Run(nullptr, weighted);
    const Fit batched = Run(&kBatch, weighted);
    ASSERT_EQ(batched.code, 0);
    EXPECT_GT(g_log.given, 10) << "the batch path was taken";
    ExpectIdentical(batched, pointByPoint);
  }
}

TEST_F(BatchPathTest, DeclinedOrFaultedBatchResultsAreComputedPointByPoint) {
  const Fit pointByPoint = Run(nullptr, false);
  for (Behaviour behaviour : {Behaviour::DeclinesEveryOther, Behaviour::RaisesOverflowEveryOther}) {
    g_log = {};
    g_log.behaviour = behaviour;
    const Fit batched = Run(&kBatch, false);
    EXPECT_GT(g_log.given, 5);
    EXPECT_LT(g_log.given, g_log.calls);
    ExpectIdentical(batched, pointByPoint);
    // The flag the batch raised is lowered again: the fit leaves none behind.
    EXPECT_FALSE(numeric::FaultFlagsRaised());
  }
}

// Responses so large that the sum passes MaxObjective at the fourth point: both paths return the
// ceiling and store the model values of the first four points only.
TEST_F(BatchPathTest, ObjectiveStopsAndStoresWhereThePointLoopDoes) {
  for (int i = 4; i <= kPoints; ++i) m_y[i] = 1e20 * i;
  TVector fitted[2];
  double objective[2];
  for (int path = 0; path < 2; ++path) {
    NonlinearFitStateInstance() = {};
    TVector b = {0.0, 1.0, 0.1};
    TMatrix v;
    numeric::NewMatrix(v, 2, 2);
    FitNonlinear(ExpValue, ExpDerivatives, m_x, m_y, kPoints, 1, 2, 1, 0.001, b, m_bMin, m_bMax, v,
                 path == 0 ? nullptr : &kBatch);
    NonlinearFitState& state = NonlinearFitStateInstance();
    EXPECT_EQ(state.FitModelBatch != nullptr, path == 1);
    for (int i = 1; i <= kPoints; ++i) state.FitYcalc[i] = -1.0;
    objective[path] = SumOfSquares(TVector{0.0, 1.0, 0.2});
    fitted[path] = state.FitYcalc;
  }
  EXPECT_EQ(objective[0], MaxObjective);
  EXPECT_EQ(objective[1], MaxObjective);
  EXPECT_EQ(fitted[1], fitted[0]);
  EXPECT_EQ(fitted[0][5], -1.0);
  EXPECT_NE(fitted[0][4], -1.0);
}

TEST_F(BatchPathTest, DataBeyondTheBatchLimitsGoPointByPoint) {
  const TVector within = m_y;
  m_y[3] = 2 * kBatchValueLimit;
  Run(&kBatch, false);
  EXPECT_EQ(NonlinearFitStateInstance().FitModelBatch, nullptr);
  EXPECT_EQ(g_log.calls, 0);
  m_y = within;
  m_w[5] = 0.0;
  Run(&kBatch, true);
  EXPECT_EQ(NonlinearFitStateInstance().FitModelBatch, nullptr);
  m_w[5] = 1.0;
  Run(&kBatch, true);
  EXPECT_EQ(NonlinearFitStateInstance().FitModelBatch, &kBatch);
}

// The reference fits that fixtures are recorded from.
TEST_F(BatchPathTest, FitsWithBatchesDisallowedGoPointByPoint) {
  const Fit pointByPoint = Run(nullptr, false);
  NonlinearFitStateInstance().BatchesAllowed = false;
  ExpectIdentical(Run(&kBatch, false), pointByPoint);
  EXPECT_EQ(NonlinearFitStateInstance().FitModelBatch, nullptr);
  EXPECT_EQ(g_log.calls, 0);
}

TEST_F(BatchPathTest, HotPathAllocatesNothing) {
  TVector b = Run(&kBatch, false).b;  // sizes the fit state and the line-search vectors
  TVector g(3);
  TMatrix h(3, TVector(3));
  TVector x = b;
  const TVector step = {0.0, 0.01, 0.001};
  double fMin = 0.0;
  const int given = g_log.given;
  const long before = AllocationCount();
  SumOfSquares(b);
  GaussNewtonHessian(SumOfSquares, b, 1, 2, g, h);
  optim::LineMinimize(SumOfSquares, x, step, 1, 2, 100, 0.01, fMin);
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_GT(g_log.given, given);
}

}  // namespace
}  // namespace engine
