#include "core/fit/fit_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_test_support.h"
#include "core/bench_table.h"
#include "core/curve/curve.h"
#include "core/fit/converged.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::RecordingMessageBoxes;
using testing::SetCurvePoints;
using testing::SetPoints;

struct FitCase {
  std::string name;
  int item;  // ComboBox1 item
  int code;
  bool constantTerm, generalForm;
  std::function<double(double)> curve;
  std::vector<double> xs;
  std::vector<double> expected;  // Params from index 0
  double tolerance;              // relative
};

const std::vector<double> kConcentrations = {1, 3, 10, 30, 100, 300, 1000, 3000};
const std::vector<double> kLinearXs = {0, 1, 2, 4, 6, 8, 10};

double Logistic(double x, double a, double b, double c, double d, double n) {
  return a + (b - a) / std::pow(1 + std::exp(-c * x + d), n);
}

std::vector<FitCase> FitCases() {
  return {
      {"line",
       0,
       0,
       true,
       false,
       [](double x) { return 0.1 + 0.02 * x; },
       kLinearXs,
       {0.1, 0.02},
       1e-12},
      {"quadratic",
       1,
       2,
       true,
       false,
       [](double x) { return 0.1 + 0.05 * x + 0.002 * x * x; },
       kLinearXs,
       {0.1, 0.05, 0.002},
       1e-10},
      {"cubic",
       2,
       2,
       true,
       false,
       [](double x) { return 0.1 + 0.5 * x - 0.05 * x * x + 0.001 * x * x * x; },
       kLinearXs,
       {0.1, 0.5, -0.05, 0.001},
       1e-9},
      {"exponential with constant",
       8,
       5,
       true,
       false,
       [](double x) { return 0.1 + 2 * (1 - std::exp(-0.3 * x)); },
       kLinearXs,
       {0.1, 2, 0.3},
       1e-3},
      {"exponential without constant",
       8,
       5,
       false,
       false,
       [](double x) { return 2 * (1 - std::exp(-0.3 * x)); },
       kLinearXs,
       {0, 2, 0.3},
       1e-3},
      {"Hill",
       7,
       10,
       true,
       false,
       [](double x) { return 2.5 / (1 + std::pow(40 / x, 1.7)); },
       kConcentrations,
       {2.5, 40, 1.7},
       1e-3},
      {"logistic",
       4,
       11,
       false,
       false,
       [](double x) { return Logistic(x, 0, 2.5, 0.8, 3, 1); },
       kLinearXs,
       {0, 2.5, 0.8, 3},
       1e-3},
      {"logistic with constant",
       4,
       11,
       true,
       false,
       [](double x) { return Logistic(x, 0.1, 2.5, 0.8, 3, 1); },
       kLinearXs,
       {0.1, 2.5, 0.8, 3},
       1e-3},
      {"four-parameter logistic",
       5,
       13,
       true,
       false,
       [](double x) { return 0.05 + 2.75 / (1 + std::pow(x / 150, 1.2)); },
       kConcentrations,
       {2.8, 1.2, 150, 0.05},
       1e-3},
      {"five-parameter logistic",
       6,
       14,
       true,
       false,
       [](double x) { return 0.05 + 2.75 / std::pow(1 + std::pow(x / 150, 1.2), 0.7); },
       kConcentrations,
       {2.8, 1.2, 150, 0.05, 0.7},
       1e-2},
  };
}

class FitDriverTest : public FitStateTest {
 protected:
  void Prepare(const FitCase& c) {
    state = AppState{};
    state.CurveCode = c.code;
    state.Inputs.CurveItem = c.item;
    state.Inputs.ConstantTerm = c.constantTerm;
    state.Inputs.GeneralForm = c.generalForm;
    SetCurvePoints(state, c.xs, c.curve);
  }

  AppState state;
  RecordingMessageBoxes boxes;
};

TEST_F(FitDriverTest, CatalogueFitsRecoverTheParametersOfExactData) {
  for (const FitCase& c : FitCases()) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    ASSERT_TRUE(FitCurve(state, boxes));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.Start, FitStart::Estimate);
    ASSERT_GE(state.Params.size(), c.expected.size());
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_NEAR(state.Params[k], c.expected[k],
                  c.tolerance * std::max(1.0, std::fabs(c.expected[k])))
          << "B" << k;
    }
    for (int k = 1; k <= state.PointCount; ++k) {
      double y = 0;
      ASSERT_TRUE(CurveValue(state, y, state.DataX[k]));
      EXPECT_NEAR(y, c.curve(state.DataX[k]), 1e-3);
    }
  }
}

TEST_F(FitDriverTest, OptionsComeFromTheItemAndTheCheckBoxes) {
  CalcInputs inputs;
  inputs.CurveItem = 2;
  EXPECT_EQ(CurveModelOptions(2, inputs), (TVector{3, 0, 0, 0, 0}));
  inputs.CurveItem = 1;
  EXPECT_EQ(CurveModelOptions(2, inputs), (TVector{2, 0, 0, 0, 0}));
  inputs.ConstantTerm = true;
  inputs.GeneralForm = true;
  EXPECT_EQ(CurveModelOptions(11, inputs), (TVector{1, 1, 0, 0, 0}));
  EXPECT_EQ(CurveModelOptions(5, inputs), (TVector{1, 0, 0, 0, 0}));
  inputs.ConstantTerm = false;
  inputs.GeneralForm = false;
  EXPECT_EQ(CurveModelOptions(11, inputs), (TVector{0, 0, 0, 0, 0}));
  EXPECT_EQ(CurveModelOptions(13, inputs), (TVector{0, 0, 0, 0, 0}));
}

TEST_F(FitDriverTest, ParametersAreSizedByTheSelectedModel) {
  FitCase c = FitCases()[6];  // logistic without constant: B0 is not fitted
  Prepare(c);
  state.Inputs.GeneralForm = true;
  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_EQ(state.Params.size(), 5u);
  EXPECT_EQ(state.Params[0], 0);
  EXPECT_EQ(state.ModelOptions, (TVector{0, 1, 0, 0, 0}));
}

// Evaluating a fitted state reads its own curve code and parameters, not the model that the
// thread's catalogue has selected since.
TEST_F(FitDriverTest, AFittedCurveStaysItsOwnWhenTheThreadFitsAnother) {
  Prepare(FitCases()[9]);  // 5PL
  ASSERT_TRUE(FitCurve(state, boxes));
  const AppState fivePl = state;
  ASSERT_EQ(fivePl.Params.size(), 5u);
  Prepare(FitCases()[8]);  // 4PL, fitted on the same thread afterwards
  ASSERT_TRUE(FitCurve(state, boxes));

  const TVector& p = fivePl.Params;
  ASSERT_GT(std::fabs(p[4] - 1), 0.1);  // an asymmetry that a 4PL evaluation would miss
  for (double x : kConcentrations) {
    const double expected = p[3] + (p[0] - p[3]) / std::pow(1 + std::pow(x / p[2], p[1]), p[4]);
    double y = 0;
    ASSERT_TRUE(CurveValue(fivePl, y, x)) << x;
    EXPECT_NEAR(y, expected, 1e-12 * std::fabs(expected)) << x;
  }
}

TEST_F(FitDriverTest, SplineAndLogitLogAreTheApplicationsOwn) {
  state.CurveCode = 100;
  SetPoints(state, {{0, 0}, {1, 1}, {2, 0}});
  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_EQ(state.SplineCoefs.size(), 2u);

  state.CurveCode = 101;
  SetPoints(state, {{1, 2}, {10, 1}});
  EXPECT_FALSE(FitCurve(state, boxes));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption.toStdString(), "错误");

  SetPoints(state, {{0, 2.0}, {0, 2.2}, {10, 1.05}, {100, 0.42}});
  EXPECT_TRUE(FitCurve(state, boxes));
  EXPECT_DOUBLE_EQ(state.ZeroDoseMean, 2.1);
}

TEST_F(FitDriverTest, SplineWithOneKnotIsAnArithmeticFault) {
  state.CurveCode = 100;
  SetPoints(state, {{3, 1}, {3, 2}, {3 + 1e-8, 4}});
  EXPECT_THROW(FitCurve(state, boxes), numeric::ArithmeticFault);
  EXPECT_TRUE(boxes.shown.empty());
}

// An eight-level 5PL standard curve with 3 % noise whose fit from the model's own estimate
// overflows in a line search.
void SetNoisyFivePlStandards(AppState& state) {
  state.CurveCode = 14;
  state.Inputs.CurveItem = 6;
  SetPoints(state, {{918.5, 2.239},
                    {459.2, 2.091},
                    {229.6, 2.095},
                    {114.8, 1.965},
                    {57.4, 1.921},
                    {28.7, 1.189},
                    {14.35, 0.506},
                    {7.175, 0.2973}});
}

// The residual sum of squares of the 5PL curve with Params (n = 1 when there are four), each
// term weighted by 1 / y when asked.
double LogisticSumOfSquares(const AppState& state, bool inverseY = false) {
  const TVector& p = state.Params;
  const double n = p.size() > 4 ? p[4] : 1.0;
  double sum = 0;
  for (int k = 1; k <= state.PointCount; ++k) {
    const double y = p[3] + (p[0] - p[3]) / std::pow(1 + std::pow(state.DataX[k] / p[2], p[1]), n);
    const double r = state.DataY[k] - y;
    sum += (inverseY ? 1 / state.DataY[k] : 1.0) * r * r;
  }
  return sum;
}

TEST_F(FitDriverTest, AFivePlFitThatFaultsStartsAgainFromTheFourPlSolution) {
  SetNoisyFivePlStandards(state);
  AppState fourPl = state;
  fourPl.CurveCode = 13;
  fourPl.Inputs.CurveItem = 5;
  ASSERT_TRUE(FitCurve(fourPl, boxes));
  ASSERT_EQ(fourPl.FitResult, 0);
  EXPECT_EQ(fourPl.Start, FitStart::Estimate);

  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_NE(state.Start, FitStart::Estimate);
  EXPECT_GE(state.FitResult, -1);
  ASSERT_EQ(state.Params.size(), 5u);
  EXPECT_EQ(catalogue::HighParamIndex(), 4);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
  // A curve of its own, rising like the data and closer to them than the 4PL curve it came from.
  EXPECT_NE(state.Params[4], 1.0);
  EXPECT_GT(state.Params[2], 0);
  EXPECT_LT(LogisticSumOfSquares(state), LogisticSumOfSquares(fourPl));

  // The next fit starts afresh.
  state.CurveCode = 13;
  state.Inputs.CurveItem = 5;
  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_EQ(state.Start, FitStart::Estimate);
}

TEST_F(FitDriverTest, AWeightedFivePlFitGetsTheSameSecondStart) {
  SetNoisyFivePlStandards(state);
  state.Inputs.Weight = Weighting::InverseY;
  AppState fourPl = state;
  fourPl.CurveCode = 13;
  fourPl.Inputs.CurveItem = 5;
  ASSERT_TRUE(FitCurve(fourPl, boxes));
  ASSERT_EQ(fourPl.FitResult, 0);

  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_NE(state.Start, FitStart::Estimate);
  ASSERT_EQ(state.Params.size(), 5u);
  EXPECT_LT(LogisticSumOfSquares(state, true), LogisticSumOfSquares(fourPl, true));
}

TEST_F(FitDriverTest, TheFourPlEstimateAsksNothingWhereTheUserWasAskedForTheFivePl) {
  catalogue::testing::RecordingPrompt prompt;
  const catalogue::testing::ScopedPrompt scoped(prompt);
  SetNoisyFivePlStandards(state);
  state.Estimates.AskInitialParams = true;
  ASSERT_TRUE(prompt.Run([&](const catalogue::InitialParamsAnswers& answers) {
    return FitCurve(state, boxes, answers);
  }));
  EXPECT_NE(state.Start, FitStart::Estimate);
  ASSERT_EQ(prompt.Questions.size(), 2u);  // the 5PL's asymptotes, then its five parameters
  EXPECT_EQ(prompt.Questions[1].Captions.size(), 5u);
  EXPECT_TRUE(catalogue::ModelsStateInstance().AskInitialParams);
}

TEST_F(FitDriverTest, WhereTheFourPlStartFailsTooTheFaultStands) {
  // The 5PL has no finite least-squares curve for these data: from the 4PL solution (r² 0.985)
  // and its mirror it runs off too, and the state keeps the 4PL solution for the message.
  state.CurveCode = 14;
  state.Inputs.CurveItem = 6;
  SetPoints(state, {{464, 1.818},
                    {232, 1.899},
                    {116, 1.833},
                    {58, 1.927},
                    {29, 2.004},
                    {14.5, 1.551},
                    {7.25, 0.865},
                    {3.62, 0.432}});
  EXPECT_THROW(FitCurve(state, boxes), numeric::ArithmeticFault);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(state.Start, FitStart::Estimate);
  EXPECT_EQ(state.FourPlWithoutFiniteFivePl.size(), 4u);
  EXPECT_EQ(catalogue::HighParamIndex(), 4);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

// Ten dilutions of a standard curve whose 5PL fit from its estimate converged to a midpoint below
// 0, where the curve cannot be evaluated at the data; the 4PL fits the same data with r² 0.999.
TEST_F(FitDriverTest, AFivePlFitThatRanToANegativeMidpointEndsAtAUsableCurve) {
  state.CurveCode = 14;
  state.Inputs.CurveItem = 6;
  SetPoints(state, {{21385, 2.3659},
                    {8554, 2.1966},
                    {3421.6, 1.9458},
                    {1368.6, 1.5863},
                    {547.45, 1.3432},
                    {218.98, 1.031},
                    {87.593, 0.7129},
                    {35.037, 0.4667},
                    {14.015, 0.2922},
                    {5.6059, 0.207}});
  AppState fourPl = state;
  fourPl.CurveCode = 13;
  fourPl.Inputs.CurveItem = 5;
  ASSERT_TRUE(FitCurve(fourPl, boxes));
  ASSERT_EQ(fourPl.FitResult, 0);

  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_GE(state.FitResult, -1);
  ASSERT_EQ(state.Params.size(), 5u);
  EXPECT_GT(state.Params[2], 0);
  EXPECT_GT(state.Params[4], 0);
  for (int k = 1; k <= state.PointCount; ++k) {
    double y = 0;
    EXPECT_TRUE(CurveValue(state, y, state.DataX[k])) << k;
  }
  EXPECT_LE(LogisticSumOfSquares(state), LogisticSumOfSquares(fourPl));
}

// The 5PL fit from the estimate alone, as the Regress command ran it before the other starts.
struct EstimatesFit {
  int Result = 0;
  TVector Params = TVector(5);
  int MathError = 0;
};

EstimatesFit EstimatesFitAlone(const AppState& state) {
  TVector x = state.DataX, y = state.DataY;
  const TVector lower(5, -kParamBound), upper(5, kParamBound);
  TMatrix v(5, TVector(5));
  catalogue::SelectModel(14, TVector(5, 0.0));
  EstimatesFit fit;
  fit.Result = catalogue::FitSelectedModel(x, y, state.PointCount, true, kMaxIterations,
                                           kFitTolerance, fit.Params, lower, upper, v);
  fit.MathError = numeric::LastMathError();
  numeric::FmathStateInstance() = {};
  return fit;
}

// Where the estimate's fit is the best of the three, it stands exactly as it ended: the
// parameters, the result and the math error state of the plain fit from the estimate.
TEST_F(FitDriverTest, TheEstimatesFitStandsBitForBitWhereItIsTheBest) {
  for (const char* name : {"plate5pl_96.tsv", "elisa5pl_2fold_trip.tsv"}) {
    SCOPED_TRACE(name);
    const std::vector<std::pair<QString, QString>> rows = testing::BenchRows(name);
    ASSERT_FALSE(rows.empty());
    state = AppState{};
    state.CurveCode = 14;
    state.Inputs.CurveItem = 6;
    numeric::NewVector(state.DataX, static_cast<int>(rows.size()));
    numeric::NewVector(state.DataY, static_cast<int>(rows.size()));
    state.PointCount = static_cast<int>(rows.size());
    for (int k = 1; k <= state.PointCount; ++k) {
      state.DataX[k] = rows[k - 1].first.toDouble();
      state.DataY[k] = rows[k - 1].second.toDouble();
    }
    const EstimatesFit plain = EstimatesFitAlone(state);
    ASSERT_TRUE(FitCurve(state, boxes));
    EXPECT_EQ(state.Start, FitStart::Estimate);
    EXPECT_EQ(state.FitResult, plain.Result);
    EXPECT_EQ(state.Params, plain.Params);
    EXPECT_EQ(numeric::LastMathError(), plain.MathError);
  }
}

// An estimate's fit that stopped short of its minimum by more than the polish's gain is taken on
// from where it stopped: the same start, a lower sum of squares.
TEST_F(FitDriverTest, AnEstimatesFitShortOfItsMinimumIsPolished) {
  state.CurveCode = 14;
  state.Inputs.CurveItem = 6;
  SetPoints(state,
            {{125, 2.3103}, {50, 1.9658}, {20, 0.9353}, {8, 0.3095}, {3.2, 0.2037}, {0, 0.1917}});
  TVector x = state.DataX, y = state.DataY, plain(5), bounds(5, kParamBound);
  const TVector lower(5, -kParamBound);
  TMatrix v(5, TVector(5));
  catalogue::SelectModel(14, TVector(5, 0.0));
  ASSERT_EQ(catalogue::FitSelectedModel(x, y, state.PointCount, true, kMaxIterations, kFitTolerance,
                                        plain, lower, bounds, v),
            0);
  AppState asEnded = state;
  asEnded.Params = plain;

  ASSERT_TRUE(FitCurve(state, boxes));
  EXPECT_EQ(state.Start, FitStart::Estimate);
  EXPECT_EQ(state.FitResult, 0);
  EXPECT_LT(LogisticSumOfSquares(state), LogisticSumOfSquares(asEnded) * (1 - 1e-7));
}

// Any nonlinear curve: a fit that converged to a curve outside its model's domain has not
// converged. Its notice is shown and its parameters kept, as for a fit that ran out of passes.
TEST_F(FitDriverTest, AFourPlFitToANegativeMidpointHasNotConverged) {
  state.CurveCode = 13;
  state.Inputs.CurveItem = 5;
  SetPoints(state, {{76.7, 3.516},
                    {15.34, 3.3197},
                    {3.068, 3.5286},
                    {0.6136, 3.3788},
                    {0.12272, 3.2811},
                    {0.024544, 2.6819},
                    {0.0049088, 0.6939}});
  EXPECT_TRUE(FitCurve(state, boxes));
  EXPECT_EQ(state.FitResult, kUnusableCurveResult);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption.toStdString(), "Info");
  EXPECT_EQ(boxes.shown[0].text.toStdString(), "程序计算时没有敛到预定的范围");
  ASSERT_EQ(state.Params.size(), 4u);
  EXPECT_LT(state.Params[2], 0);
}

TEST_F(FitDriverTest, AFitThatDoesNotConvergeShowsTheInfoBoxAndKeepsItsParameters) {
  // A Hill curve can follow a nearly flat response only with ever larger parameters: the
  // optimiser runs into its iteration limit.
  state.CurveCode = 10;
  state.Inputs.CurveItem = 7;
  SetPoints(state, {{1, 0.98}, {2, 1.0}, {3, 1.05}});
  EXPECT_TRUE(FitCurve(state, boxes));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption.toStdString(), "Info");
  EXPECT_EQ(boxes.shown[0].text.toStdString(), "程序计算时没有敛到预定的范围");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::None);
  EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
  ASSERT_EQ(state.Params.size(), 3u);
  EXPECT_GT(state.Params[1], 100);  // where the optimiser stopped, not the estimate
}

}  // namespace
}  // namespace core
