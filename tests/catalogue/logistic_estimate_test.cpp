// The four- and five-parameter logistic models (codes 13 and 14): their estimates, the limit
// branches of their derivatives, and the faults for data or fits they cannot handle.
#include "catalogue/logistic_estimate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

class LogisticCurves : public CatalogueTest {
 protected:
  TVector Estimate(int code, Points points) {
    SelectModel(code, Options());
    TVector B = MakeParams(HighParamIndex(), {});
    TMatrix unused;
    EXPECT_EQ(EstimateParams(points.X, points.Y, points.N, B, unused), 0);
    return B;
  }
};

// A, B, C, D and, for the five-parameter model only, n: a vector the selected model's size.
TVector SelectedLogisticParams(double A, double B, double C, double D, double n) {
  TVector params = {A, B, C, D, n};
  params.resize(HighParamIndex() + 1);
  return params;
}

double FourPl(double x) { return 0.1 + 1.9 / (1 + x / 100); }  // A = 2, B = 1, C = 100, D = 0.1

Points Standards() {
  Points points;
  for (double x : {1.0, 10.0, 100.0, 1000.0}) points.Add(x, FourPl(x));
  return points;
}

TEST_F(LogisticCurves, AsymptotesLieFivePercentOutsideTheResponses) {
  const Points points = Standards();
  const double yMax = FourPl(1), yMin = FourPl(1000), range = yMax - yMin;
  const TVector four = Estimate(13, points);
  EXPECT_DOUBLE_EQ(four[0], yMax + 0.05 * range);
  EXPECT_DOUBLE_EQ(four[3], yMin - 0.05 * range);
  EXPECT_NEAR(four[1], 1, 0.2);
  EXPECT_NE(four[1], 1);
  EXPECT_GT(four[2], 40);
  EXPECT_LT(four[2], 100);

  const TVector five = Estimate(14, points);
  EXPECT_EQ(five[0], four[0]);
  EXPECT_EQ(five[3], four[3]);
  EXPECT_NE(five[1], four[1]);
  EXPECT_NE(five[2], four[2]);
  EXPECT_EQ(five[4], 0.5);
}

TEST_F(LogisticCurves, TransformsAreExactForTheirOwnCurves) {
  RecordingPrompt prompt;
  prompt.Answer = [](int, std::span<double> values) {
    if (values.size() == 2) {  // the asymptotes' form
      values[0] = 2;
      values[1] = 0.1;
    }
  };
  ScopedPrompt scoped(prompt);
  const TVector four = prompt.Run([&] { return Estimate(13, Standards()); });
  EXPECT_NEAR(four[1], 1, 1e-12);
  EXPECT_NEAR(four[2], 100, 1e-10);

  Points halfPower;
  for (double x : {1.0, 10.0, 100.0, 1000.0}) {
    halfPower.Add(x, 0.1 + 1.9 / std::sqrt(1 + std::pow(x / 50, 1.3)));
  }
  const TVector five = prompt.Run([&] { return Estimate(14, halfPower); });
  EXPECT_NEAR(five[1], 1.3, 1e-12);
  EXPECT_NEAR(five[2], 50, 1e-10);
}

TEST_F(LogisticCurves, PointsAtOrBelowZeroChangeNeitherSlopeNorMidpoint) {
  for (int code : {13, 14}) {
    const TVector plain = Estimate(code, Standards());
    Points withZero = Standards();
    withZero.Add(0, 1.0);
    withZero.Add(-3, 1.5);
    const TVector extended = Estimate(code, withZero);
    EXPECT_EQ(extended[1], plain[1]) << code;
    EXPECT_EQ(extended[2], plain[2]) << code;
    EXPECT_EQ(extended[0], plain[0]) << code;
  }
}

TEST_F(LogisticCurves, UpperMarginOfOneAddsTheWholeRange) {
  ModelsStateInstance().UpperMargin = 1.0;
  const TVector B = Estimate(13, Standards());
  EXPECT_DOUBLE_EQ(B[0], FourPl(1) + (FourPl(1) - FourPl(1000)));
}

// A user's asymptotes that do not enclose every response leave those responses out of the
// log-log line, as if they had not been measured.
TEST_F(LogisticCurves, ResponsesOutsideConfirmedAsymptotesAreLeftOut) {
  Points more;
  for (double x : {1.0, 3.0, 10.0, 100.0, 1000.0, 3000.0}) more.Add(x, FourPl(x));
  const double A = FourPl(2);     // below the response at X = 1
  const double D = FourPl(2000);  // above the response at X = 3000
  RecordingPrompt prompt;
  prompt.Answer = [&](int, std::span<double> values) {
    if (values.size() == 2) {  // the asymptotes' form
      values[0] = A;
      values[1] = D;
    }
  };
  ScopedPrompt scoped(prompt);
  for (int code : {13, 14}) {
    const TVector all = prompt.Run([&] { return Estimate(code, more); });
    Points inside;
    for (double x : {3.0, 10.0, 100.0, 1000.0}) inside.Add(x, FourPl(x));
    const TVector reference = prompt.Run([&] { return Estimate(code, inside); });
    EXPECT_EQ(all[1], reference[1]) << code;
    EXPECT_EQ(all[2], reference[2]) << code;
    EXPECT_EQ(all[0], A);
    EXPECT_EQ(all[3], D);
  }
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(LogisticCurves, FewerThanTwoDistinctPositiveXIsAFault) {
  const Points cases[] = {
      MakePoints({{0, 0.5}, {5, 1.0}, {5, 1.5}, {-2, 2.0}}),
      MakePoints({{10, 1.0}, {10, 2.0}, {10, 3.0}}),
      MakePoints({{1, 1.0}, {10, 1.0}, {100, 1.0}}),  // no response range at all
  };
  for (int code : {13, 14}) {
    for (Points points : cases) {
      SelectModel(code, Options());
      EXPECT_THROW(FitLikeTheApplication(points), numeric::ArithmeticFault) << code;
    }
  }
}

TEST_F(LogisticCurves, DerivativesTakeTheLimitBelowTheThreshold) {
  struct LimitCase {
    int Code;
    double X;
    double Slope;
    TVector Expected;
  };
  const LimitCase cases[] = {
      {13, 0, 1.3, {1, 0, 0, 0}}, {13, 5e-8, -1.3, {0, 0, 0, 1}}, {13, -50, 1.3, {1, 0, 0, 0}},
      {13, -50, 0, {0, 0, 0, 1}}, {14, 0, 1.3, {1, 0, 0, 0, 0}},  {14, -50, -0.7, {0, 0, 0, 1, 0}},
  };
  for (const LimitCase& c : cases) {
    SelectModel(c.Code, Options());
    TVector B = SelectedLogisticParams(2, c.Slope, 100, 0.1, 1.8);
    TVector D(B.size(), 7.0);
    ModelDerivatives(ModelValue, c.X, 0, B, D);
    EXPECT_EQ(D, c.Expected) << c.Code << " at " << c.X;
  }
  // The value at a negative X is not the limit: 0.1 + 1.9 / (1 - 0.5).
  SelectModel(13, Options());
  EXPECT_DOUBLE_EQ(ModelValue(-50, MakeParams(3, {2, 1, 100, 0.1})), 3.9);
}

TEST_F(LogisticCurves, MidpointDrivenToZeroOrBelowIsAFault) {
  for (int code : {13, 14}) {
    SelectModel(code, Options());
    for (double C : {0.0, -100.0}) {
      TVector B = SelectedLogisticParams(2, 1.3, C, 0.1, 1.8);
      TVector D = MakeParams(HighParamIndex(), {});
      EXPECT_THROW(ModelDerivatives(ModelValue, 10, 1, B, D), numeric::ArithmeticFault);
    }
    // The value stays defined there: the power of a negative ratio counts as 0.
    EXPECT_EQ(ModelValue(10, SelectedLogisticParams(2, 1.3, -100, 0.1, 1.8)), 2);
  }
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

}  // namespace
}  // namespace catalogue::testing
