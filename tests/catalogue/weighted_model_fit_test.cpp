// The weighted fit entry: weights of 1 give the unweighted fit, the linear models take the
// weighted linear least squares, no estimate step may separate a point from its weight, and the
// models' batches give the weighted fit that their per-point functions give.
#include "catalogue/weighted_model_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/model_operations.h"
#include "catalogue/models.h"
#include "catalogue_test_support.h"
#include "engine/nonlinear_fit_state.h"

namespace catalogue::testing {
namespace {

class WeightedModelFitTest : public CatalogueTest {
 protected:
  static AppFit FitWeighted(const Points& points, const TVector& w) {
    AppFit fit;
    const int high = HighParamIndex();
    numeric::NewVector(fit.B, high);
    numeric::NewMatrix(fit.V, high, high);
    TVector bMin, bMax;
    numeric::NewVector(bMin, high);
    numeric::NewVector(bMax, high);
    for (int k = LowParamIndex(); k <= high; ++k) {
      bMin[k] = -1e6;
      bMax[k] = 1e6;
    }
    fit.Result = FitSelectedModelWeighted(points.X, points.Y, w, points.N, true, 4000, 0.001, fit.B,
                                          bMin, bMax, fit.V);
    return fit;
  }

  // The same fit with the selected model's per-point functions only, from the same estimate.
  static AppFit FitWeightedPointByPoint(const Points& points, const TVector& w) {
    AppFit fit;
    const int high = HighParamIndex();
    numeric::NewVector(fit.B, high);
    numeric::NewMatrix(fit.V, high, high);
    TVector bMin(high + 1, -1e6), bMax(high + 1, 1e6);
    FitSelectedModelWeighted(points.X, points.Y, w, points.N, true, 0, 0.001, fit.B, bMin, bMax,
                             fit.V);
    const ModelOperations* model = FindModel(ModelsStateInstance().ModelCode);
    fit.Result = engine::FitNonlinearWeighted(model->Value, model->Derivatives, points.X, points.Y,
                                              w, points.N, LowParamIndex(), high, 4000, 0.001,
                                              fit.B, bMin, bMax, fit.V, nullptr);
    return fit;
  }

  static double WeightedSumOfSquares(const Points& points, const TVector& w, const TVector& B) {
    double sum = 0;
    for (int i = 1; i <= points.N; ++i) {
      const double r = points.Y[i] - ModelValue(points.X[i], B);
      sum += w[i] * r * r;
    }
    return sum;
  }
};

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
  const std::vector<Case> cases = {
      {"line", 0, Options(), 1e-12},
      {"cubic", 2, Options(3), 1e-10},
      {"logistic", 11, Options(1), 1e-4},
  };
  for (const Case& c : cases) {
    SelectModel(c.code, c.options);
    Points points = LogisticPoints(false);
    const TVector ones(points.N + 1, 1.0);
    const AppFit weighted = FitWeighted(points, ones);
    const AppFit plain = FitLikeTheApplication(points);
    ASSERT_EQ(weighted.Result, plain.Result) << c.name;
    for (int k = LowParamIndex(); k <= HighParamIndex(); ++k) {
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
    down[ascending.N + 1 - i] = up[i];
  }
  const AppFit a = FitWeighted(ascending, up);
  const AppFit d = FitWeighted(descending, down);
  ASSERT_EQ(a.Result, 0);
  ASSERT_EQ(d.Result, 0);
  for (int k = 0; k <= 3; ++k) EXPECT_NEAR(a.B[k], d.B[k], 1e-4 * std::fabs(a.B[k])) << k;
  EXPECT_EQ(descending.X[1], 10);  // the caller's order stays
}

// A dilution series in triplicate with a blank, responses of a falling 4PL curve with a scatter
// proportional to the response, as weights of 1 / Y^2 suit.
Points DilutionPoints() {
  Points points;
  const double scatter[] = {0.02, -0.015, 0.01, -0.025, 0.005, 0.018, -0.008};
  int k = 0;
  for (double x = 0.0; x <= 2000; x = x == 0 ? 0.5 : x * 3) {
    for (int replicate = 0; replicate < 3; ++replicate, ++k) {
      const double y = 0.08 + 2.9 / (1 + std::pow(x / 60.0, 1.2));
      points.Add(x, y * (1 + scatter[k % 7]));
    }
  }
  return points;
}

// A response rising to saturation, with the scatter of LogisticPoints.
Points SaturationPoints() {
  Points points;
  for (int i = 0; i < 12; ++i) {
    const double wobble = (i % 3 - 1) * 0.02;
    points.Add(0.5 * i, 0.3 + 1.8 * (1 - std::exp(-0.45 * i * 0.5)) + wobble);
  }
  return points;
}

TEST_F(WeightedModelFitTest, TheBatchPathGivesThePerPointFit) {
  struct Case {
    std::string name;
    int code;
    TVector options;
    Points (*data)();
  };
  const std::vector<Case> cases = {
      {"4PL", 13, Options(), DilutionPoints},
      {"5PL", 14, Options(), DilutionPoints},
      {"Hill", 10, Options(), DilutionPoints},
      {"logistic", 11, Options(1), [] { return LogisticPoints(false); }},
      {"general logistic", 11, Options(1, 1), [] { return LogisticPoints(false); }},
      {"exponential", 5, Options(1), SaturationPoints},
  };
  for (const Case& c : cases) {
    SelectModel(c.code, c.options);
    const Points points = c.data();
    TVector w(points.N + 1);
    for (int i = 1; i <= points.N; ++i) w[i] = 1 / (points.Y[i] * points.Y[i]);
    const AppFit batched = FitWeighted(points, w);
    EXPECT_EQ(engine::NonlinearFitStateInstance().FitModelBatch, FindModel(c.code)->Batch)
        << c.name;
    const AppFit pointByPoint = FitWeightedPointByPoint(points, w);
    ASSERT_EQ(batched.Result, pointByPoint.Result) << c.name;
    const double rss = WeightedSumOfSquares(points, w, pointByPoint.B);
    EXPECT_NEAR(WeightedSumOfSquares(points, w, batched.B), rss, 1e-10 * rss) << c.name;
    for (int k = LowParamIndex(); k <= HighParamIndex(); ++k) {
      EXPECT_NEAR(batched.B[k], pointByPoint.B[k], 1e-12 * std::fabs(pointByPoint.B[k]))
          << c.name << " B" << k;
    }
  }
}

TEST_F(WeightedModelFitTest, AnUnknownCodeFailsLikeTheUnweightedEntry) {
  SelectModel(7, Options());
  const Points points = LogisticPoints(false);
  EXPECT_EQ(FitWeighted(points, TVector(points.N + 1, 1.0)).Result, -1);
}

}  // namespace
}  // namespace catalogue::testing
