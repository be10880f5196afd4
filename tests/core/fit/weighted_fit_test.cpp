// Weighted fits through the Regress command: every least-squares curve minimises sum w r^2 with
// the weights formed from the values the fit sees, checked against weighted least squares worked
// out here; weights that cannot be formed and the spline are refused with their message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bench_table.h"
#include "core/fit/curve_items.h"
#include "core/fit/fit_weights.h"
#include "core/fit/regress_command.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"
#include "core/weighted_least_squares.h"

namespace core {
namespace {

using testing::BenchRows;
using testing::CurveOfParams;
using testing::FitStateTest;
using testing::RecordingMessageBoxes;
using testing::TableOf;

using Rows = std::vector<std::pair<QString, QString>>;

class WeightedFitTest : public FitStateTest {
 protected:
  // Regress on the rows with the curve item and weighting; true when a curve was fitted.
  bool Fit(const Rows& rows, int item, Weighting weighting) {
    state = AppState{};
    boxes.shown.clear();
    state.Inputs.CurveItem = item;
    state.Inputs.Weight = weighting;
    state.CurveCode = CurveItems()[item].curveCode;
    RegressCommand(state, TableOf(rows), boxes);
    return state.ViewMode == View::Curve;
  }

  std::vector<double> Params() const {
    return std::vector<double>(state.Params.begin(), state.Params.end());
  }

  AppState state;
  RecordingMessageBoxes boxes;
};

struct Points {
  std::vector<double> x, y;
};

Points Parse(const Rows& rows) {
  Points p;
  for (const auto& [x, y] : rows) {
    p.x.push_back(x.toDouble());
    p.y.push_back(y.toDouble());
  }
  return p;
}

std::vector<double> WeightsOf(const std::vector<double>& values, int power) {
  std::vector<double> w;
  for (double v : values) w.push_back(1.0 / std::pow(v, power));
  return w;
}

std::vector<double> PowersUpTo(int degree, double x) {
  std::vector<double> powers{1.0};
  for (int k = 1; k <= degree; ++k) powers.push_back(powers.back() * x);
  return powers;
}

void ExpectCoefficients(const std::vector<double>& actual,
                        const std::vector<long double>& expected,
                        const std::string& name) {
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(actual[k], (double)expected[k],
                1e-9 * std::fmax(1.0, std::fabs((double)expected[k])))
        << name << " B" << k;
  }
}

TEST_F(WeightedFitTest, LinearCurvesSolveTheWeightedNormalEquations) {
  const Rows line = {{"1", "3.1"}, {"2", "4.9"}, {"3", "7.2"}, {"4", "8.8"}, {"6", "13.9"}};
  const Points l = Parse(line);
  ASSERT_TRUE(Fit(line, 0, Weighting::InverseY2));
  ExpectCoefficients(Params(),
                     testing::WeightedLinearFit(l.x, l.y, WeightsOf(l.y, 2),
                                                [](double x) { return PowersUpTo(1, x); }),
                     "line 1/y2");

  const Rows poly = BenchRows("poly_native.tsv");
  Points p = Parse(poly);
  p.x.erase(p.x.begin());  // 1/X: the row at X = 0 would be refused
  p.y.erase(p.y.begin());
  ASSERT_TRUE(Fit(Rows(poly.begin() + 1, poly.end()), 1, Weighting::InverseX));
  ExpectCoefficients(Params(),
                     testing::WeightedLinearFit(p.x, p.y, WeightsOf(p.x, 1),
                                                [](double x) { return PowersUpTo(2, x); }),
                     "quadratic 1/x");
  ASSERT_TRUE(Fit(Rows(poly.begin() + 1, poly.end()), 2, Weighting::InverseY));
  ExpectCoefficients(Params(),
                     testing::WeightedLinearFit(p.x, p.y, WeightsOf(p.y, 1),
                                                [](double x) { return PowersUpTo(3, x); }),
                     "cubic 1/y");
}

TEST_F(WeightedFitTest, WeightsComeFromTheValuesAfterBackgroundAndTransforms) {
  const Rows rows = {{"10", "0.31"}, {"20", "0.52"}, {"40", "1.13"}, {"80", "1.9"}, {"160", "4.2"}};
  state.Inputs.YTransform = 4;  // square root
  state.Inputs.XTransform = 2;  // log10
  state.Inputs.SubtractBackground = true;
  state.Inputs.BackgroundText = QStringLiteral("0.05");
  state.Inputs.CurveItem = 0;
  state.Inputs.Weight = Weighting::InverseY2;
  RegressCommand(state, TableOf(rows), boxes);
  ASSERT_EQ(state.ViewMode, View::Curve);
  Points p = Parse(rows);
  for (double& x : p.x) x = std::log10(x);
  for (double& y : p.y) y = std::sqrt(y - 0.05);
  ExpectCoefficients(Params(),
                     testing::WeightedLinearFit(p.x, p.y, WeightsOf(p.y, 2),
                                                [](double x) { return PowersUpTo(1, x); }),
                     "line on transformed values");
}

TEST_F(WeightedFitTest, LogitLogWeightsTheResponsesNotTheirLogits) {
  const Rows rows = {{"0", "2.0"},  {"0", "2.2"},  {"1", "1.9"},   {"3", "1.6"},
                     {"10", "1.1"}, {"30", "0.6"}, {"100", "0.21"}};
  ASSERT_TRUE(Fit(rows, 3, Weighting::InverseY));
  std::vector<double> x, y, w;
  for (const auto& [xs, ys] : rows) {
    if (xs.toDouble() == 0) continue;
    const double p = ys.toDouble() / 2.1;
    x.push_back(std::log10(xs.toDouble()));
    y.push_back(std::log(p / (1 - p)));
    w.push_back(1 / ys.toDouble());
  }
  ExpectCoefficients(Params(),
                     testing::WeightedLinearFit(x, y, w, [](double v) { return PowersUpTo(1, v); }),
                     "logit-log 1/y");
  ASSERT_EQ(state.FitPoints.size(), 5u);
  EXPECT_DOUBLE_EQ(state.FitPoints[4].Weight, 1 / 0.21);

  // 1/X: the zero points need no weight, the kept doses weight their own line.
  ASSERT_TRUE(Fit(rows, 3, Weighting::InverseX)) << boxes.shown.size();
  EXPECT_DOUBLE_EQ(state.FitPoints[0].Weight, 1.0);
  EXPECT_DOUBLE_EQ(state.FitPoints[4].Weight, 1 / 100.0);
}

struct NonlinearCase {
  std::string name;
  int item;
  const char* file;
  Weighting weighting;
  CurveOfParams curve;
};

double FourPL(double x, const std::vector<double>& b) {
  return b[3] + (b[0] - b[3]) / (1 + std::pow(x / b[2], b[1]));
}

std::vector<NonlinearCase> NonlinearCases() {
  return {
      {"4pl 1/y2", 5, "elisa4pl_2fold_dup.tsv", Weighting::InverseY2, FourPL},
      {"5pl 1/y", 6, "elisa5pl_2fold_trip.tsv", Weighting::InverseY,
       [](double x, const std::vector<double>& b) {
         return b[3] + (b[0] - b[3]) / std::pow(1 + std::pow(x / b[2], b[1]), b[4]);
       }},
      {"hill 1/x", 7, "hill_native.tsv", Weighting::InverseX,
       [](double x, const std::vector<double>& b) {
         return b[0] / (1 + std::pow(b[1] / x, b[2]));
       }},
      {"exponential 1/y2", 8, "exp_native.tsv", Weighting::InverseY2,
       [](double x, const std::vector<double>& b) {
         return b[0] + b[1] * (1 - std::exp(-b[2] * x));
       }},
      {"logistic 1/y", 4, "logistic_native.tsv", Weighting::InverseY,
       [](double x, const std::vector<double>& b) {
         return b[0] + (b[1] - b[0]) / (1 + std::exp(-b[2] * x + b[3]));
       }},
  };
}

// The largest Gauss-Newton step of the weighted objective, relative to each parameter.
double RelativeStep(const NonlinearCase& c,
                    const Points& p,
                    const std::vector<double>& w,
                    const std::vector<double>& b) {
  const std::vector<long double> step = testing::WeightedGaussNewtonStep(c.curve, p.x, p.y, w, b);
  double largest = 0;
  for (std::size_t k = 0; k < b.size(); ++k) {
    largest = std::fmax(largest, std::fabs((double)step[k]) / std::fabs(b[k]));
  }
  return largest;
}

TEST_F(WeightedFitTest, NonlinearModelsMinimiseTheWeightedSumOfSquares) {
  for (const NonlinearCase& c : NonlinearCases()) {
    const Rows rows = BenchRows(c.file);
    ASSERT_FALSE(rows.empty()) << c.file;
    // 1/X cannot weight a point at X = 0: such rows stay out of these fits.
    Rows positive;
    Points kept;
    std::vector<double> w;
    for (const auto& row : rows) {
      const double x = row.first.toDouble(), y = row.second.toDouble();
      const std::optional<double> weight = PointWeight(c.weighting, x, y);
      if (!weight) continue;
      positive.push_back(row);
      kept.x.push_back(x);
      kept.y.push_back(y);
      w.push_back(*weight);
    }
    ASSERT_TRUE(Fit(positive, c.item, c.weighting)) << c.name;
    ASSERT_GE(state.FitResult, -1) << c.name;
    EXPECT_LT(RelativeStep(c, kept, w, Params()), 1e-4) << c.name;
    // The unweighted solution is far from the weighted minimum, so the check above is one.
    ASSERT_TRUE(Fit(positive, c.item, Weighting::None)) << c.name;
    EXPECT_GT(RelativeStep(c, kept, w, Params()), 1e-2) << c.name;
  }
}

TEST_F(WeightedFitTest, AWeightThatCannotBeFormedRejectsTheDataNamingItsRow) {
  struct Case {
    std::string name;
    Rows rows;
    int item;
    Weighting weighting;
    std::vector<int> excluded;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1/y, a zero response, an excluded row above",
       {{"1", "0.5"}, {"2", "abc"}, {"3", "0.9"}, {"4", "0"}, {"5", "1.6"}},
       0,
       Weighting::InverseY,
       {2},
       "错误: 不能计算权重 1/Y (Y4)"},
      {"1/x2, an anchor at zero",
       {{"0", "0.05"}, {"1", "0.5"}, {"10", "1.5"}, {"100", "2.5"}},
       5,
       Weighting::InverseX2,
       {},
       "错误: 不能计算权重 1/X² (X1)"},
      {"1/y2, a response below the background",
       {{"1", "0.5"}, {"2", "0.7"}, {"3", "0.04"}},
       1,
       Weighting::InverseY2,
       {},
       "错误: 不能计算权重 1/Y² (Y3)"},
      {"the spline",
       {{"1", "0.5"}, {"2", "0.7"}, {"3", "0.9"}},
       9,
       Weighting::InverseY,
       {},
       "错误: 三次样条插值经过每一个节点, 不能加权回归."},
  };
  for (const Case& c : cases) {
    state = AppState{};
    boxes.shown.clear();
    state.Inputs.CurveItem = c.item;
    state.Inputs.Weight = c.weighting;
    state.Inputs.SubtractBackground = true;
    state.Inputs.BackgroundText = QStringLiteral("0.05");
    state.CurveCode = CurveItems()[c.item].curveCode;
    DataTable table = TableOf(c.rows);
    for (int row : c.excluded) table.ToggleExclusion(row);
    RegressCommand(state, table, boxes);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].text.toStdString(), c.message) << c.name;
    EXPECT_EQ(boxes.shown[0].caption.toStdString(), "错误") << c.name;
    EXPECT_EQ(state.ViewMode, View::Table) << c.name;
    EXPECT_TRUE(state.FitPoints.empty()) << c.name;
  }
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

TEST_F(WeightedFitTest, AnUnweightedFitRecordsItsPointsWithWeightOne) {
  const Rows rows = {{"3", "7.2"}, {"1", "3.1"}, {"2", "4.9"}};
  ASSERT_TRUE(Fit(rows, 0, Weighting::None));
  ASSERT_EQ(state.FitPoints.size(), 3u);
  EXPECT_EQ(state.FitPoints[0].X, 3);
  EXPECT_EQ(state.FitPoints[1].Y, 3.1);
  for (const FitPoint& point : state.FitPoints) EXPECT_EQ(point.Weight, 1.0);
  ASSERT_EQ(state.EnteredPoints.size(), 3u);
  EXPECT_EQ(state.EnteredPoints[2].Row, 3);
}

}  // namespace
}  // namespace core
