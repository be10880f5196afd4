// The weighted fit entry: weights of 1 give the unweighted fit, the linear models take the
// weighted linear least squares, and no estimate step may separate a point from its weight.
#include "catalogue/weighted_model_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

// Adds the weighted fit to the shared fixture, filling the same AppFit that FitLikeTheApplication
// returns so that the two can be compared parameter by parameter.
class WeightedModelFitTest : public CatalogueTest {
 protected:
  // SelectModel must have run before this call: the index range of the selected model sizes B, V
  // and both bound vectors. The weights in w run parallel to the points from index 1. The return
  // code of the fit goes into Result, so a refused model shows there.
  static AppFit FitWeighted(const Points& points, const TVector& w) {
    AppFit fit;
    const int high = HighParamIndex();
    numeric::NewVector(fit.B, high);
    numeric::NewMatrix(fit.V, high, high);
    TVector bMin, bMax;
    numeric::NewVector(bMin, high);
    numeric::NewVector(bMax, high);
    // Bounds of a million either way leave the parameters of these small data sets practically
    // free, so no result here comes from a clamped parameter.
    for (int k = LowParamIndex(); k <= high; ++k) {
      bMin[k] = -1e6;
      bMax[k] = 1e6;
    }
    fit.Result = FitSelectedModelWeighted(points.X, points.Y, w, points.N, true, 4000, 0.001, fit.B,
                                          bMin, bMax, fit.V);
    return fit;
  }
};

// The wobble depends on x and not on the position, so both orders hold the same ten points. It
// cycles through -0.03, 0 and 0.03: x = 3 gives -0.03, x = 4 gives 0, x = 5 gives 0.03.
Points LogisticPoints(bool descending) {
  Points points;
  const double xs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
  for (int i = 0; i < 10; ++i) {
    const double x = xs[descending ? 9 - i : i];
    const double wobble = (static_cast<int>(x) % 3 - 1) * 0.03;
    points.Add(x, 0.1 + 2.4 / (1 + std::exp(-0.9 * x + 4)) + wobble);
  }
  return points;
}

TEST_F(WeightedModelFitTest, WeightsOfOneGiveTheUnweightedFit) {
  struct Case {
    std::string name;
    int code;
    TVector options;
    double tolerance;
  };
  // The linear models must agree almost to rounding; the logistic one is fitted by iteration and
  // gets a wider tolerance.
  const std::vector<Case> cases = {
      {"line", 0, Options(), 1e-12},
      {"cubic", 2, Options(3), 1e-10},
      {"logistic", 11, Options(1), 1e-4},
  };
  for (const Case& c : cases) {
    SelectModel(c.code, c.options);
    Points points = LogisticPoints(false);
    // Points count from 1, so the vector needs N + 1 entries and entry 0 is unused.
    const TVector ones(points.N + 1, 1.0);
    const AppFit weighted = FitWeighted(points, ones);
    const AppFit plain = FitLikeTheApplication(points);
    ASSERT_EQ(weighted.Result, plain.Result) << c.name;
    for (int k = LowParamIndex(); k <= HighParamIndex(); ++k) {
      // The tolerance is relative above 1 and absolute below: with 1e-4, a parameter of 50 may
      // differ by 0.005 and one of 0.2 by 0.0001.
      EXPECT_NEAR(weighted.B[k], plain.B[k], c.tolerance * std::fmax(1.0, std::fabs(plain.B[k])))
          << c.name << " B" << k;
    }
  }
}

TEST_F(WeightedModelFitTest, TheLogisticEstimateCannotSeparateAPointFromItsWeight) {
  SelectModel(11, Options(1));
  const Points ascending = LogisticPoints(false);
  const Points descending = LogisticPoints(true);
  TVector up(ascending.N + 1), down(descending.N + 1);
  for (int i = 1; i <= ascending.N; ++i) {
    up[i] = 1 / (ascending.Y[i] * ascending.Y[i]);
    // The weight moves to the mirrored index along with its point: with N = 10, up[1] for x = 0
    // becomes down[10]. A step that sorts the points without their weights would then change only
    // one of the two fits.
    down[ascending.N + 1 - i] = up[i];
  }
  const AppFit a = FitWeighted(ascending, up);
  const AppFit d = FitWeighted(descending, down);
  ASSERT_EQ(a.Result, 0);
  ASSERT_EQ(d.Result, 0);
  for (int k = 0; k <= 3; ++k) EXPECT_NEAR(a.B[k], d.B[k], 1e-4 * std::fabs(a.B[k])) << k;
  EXPECT_EQ(descending.X[1], 10);  // the caller's order stays
}

TEST_F(WeightedModelFitTest, AnUnknownCodeFailsLikeTheUnweightedEntry) {
  SelectModel(7, Options());
  const Points points = LogisticPoints(false);
  // The weights are all valid, so the -1 comes from the model code.
  EXPECT_EQ(FitWeighted(points, TVector(points.N + 1, 1.0)).Result, -1);
}

}  // namespace
}  // namespace catalogue::testing
