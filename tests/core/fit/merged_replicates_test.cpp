// Replicates merged into one weighted point per concentration: the same objective less the
// replicates' scatter, checked against sums worked out here, and a fit of it that ends where the
// fit of the points ends.
#include "core/fit/merged_replicates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/models.h"
#include "core/fit/curve_codes.h"
#include "core/fit_test_support.h"

namespace core {
namespace {

using testing::FitStateTest;

// Standards read in plate order: the replicates of a level are not next to each other, and one
// level has three wells.
const TVector kX = {0, 500, 50, 5, 500, 50, 5, 5};
const TVector kY = {0, 2.91, 1.02, 0.21, 2.85, 1.10, 0.19, 0.23};
const TVector kW = {0,          1.0 / 2.91, 1.0 / 1.02, 1.0 / 0.21,
                    1.0 / 2.85, 1.0 / 1.10, 1.0 / 0.19, 1.0 / 0.23};
const TVector kBMin(5, -1e6), kBMax(5, 1e6);

double FourPl(double x, const TVector& b) {
  return b[3] + (b[0] - b[3]) / (1 + std::pow(x / b[2], b[1]));
}

double GivenObjective(const TVector& w, const TVector& b) {
  double sum = 0;
  for (int i = 1; i <= 7; ++i) {
    const double r = kY[i] - FourPl(kX[i], b);
    sum += (w.empty() ? 1.0 : w[i]) * r * r;
  }
  return sum;
}

class MergedReplicatesTest : public FitStateTest {};

TEST_F(MergedReplicatesTest, OnePointPerConcentrationWithTheWeightedMean) {
  TVector x = kX, y = kY;
  const CatalogueFitProblem given{x, y, kW, 7, kBMin, kBMax};
  const MergedReplicates merged(given);
  const CatalogueFitProblem& p = merged.Problem();
  ASSERT_EQ(p.N, 3);
  EXPECT_EQ(p.X, (TVector{0, 5, 50, 500}));
  const double w5 = kW[3] + kW[6] + kW[7];
  EXPECT_DOUBLE_EQ(p.W[1], w5);
  EXPECT_DOUBLE_EQ(p.Y[1], (kW[3] * kY[3] + kW[6] * kY[6] + kW[7] * kY[7]) / w5);
  EXPECT_DOUBLE_EQ(p.W[3], kW[1] + kW[4]);
  EXPECT_EQ(&p.BMin, &kBMin);
}

TEST_F(MergedReplicatesTest, TheObjectiveIsTheGivenOneAtAnyParameters) {
  catalogue::SelectModel(kFourPlCode, TVector(5, 0.0));
  for (const TVector& w : {TVector{}, kW}) {
    SCOPED_TRACE(w.empty() ? "unweighted" : "weighted");
    TVector x = kX, y = kY;
    const MergedReplicates merged(CatalogueFitProblem{x, y, w, 7, kBMin, kBMax});
    for (const TVector& b : {TVector{3, 1.2, 40, 0.1}, TVector{2, -0.5, 400, 1.5}}) {
      const double expected = GivenObjective(w, b);
      EXPECT_NEAR(QuietObjective(merged.Problem(), b), expected, 1e-13 * expected);
    }
  }
}

// Fitted from one start, the merged points and the given ones reach one minimum.
TEST_F(MergedReplicatesTest, AFitOfTheMergedPointsEndsWhereTheGivenFitEnds) {
  catalogue::SelectModel(kFourPlCode, TVector(5, 0.0));
  TVector x = kX, y = kY;
  const CatalogueFitProblem given{x, y, kW, 7, kBMin, kBMax};
  const MergedReplicates merged(given);
  const TVector start = {0.15, 1.2, 60, 3.2};
  const FitControl tight = {4000, 1e-9, {}};
  const FitRun fromGiven = RunCatalogueFit(given, false, {}, tight, start);
  const FitRun fromMerged = RunCatalogueFit(merged.Problem(), false, {}, tight, start);
  ASSERT_FALSE(fromGiven.Fault);
  ASSERT_FALSE(fromMerged.Fault);
  for (int k = 0; k <= 3; ++k) {
    EXPECT_NEAR(fromMerged.Params[k], fromGiven.Params[k], 1e-6 * std::fabs(fromGiven.Params[k]))
        << k;
  }
  EXPECT_NEAR(fromMerged.Objective, fromGiven.Objective, 1e-10 * fromGiven.Objective);
}

}  // namespace
}  // namespace core
