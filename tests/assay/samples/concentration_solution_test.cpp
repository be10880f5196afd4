// Reading responses off the curve: the same concentrations as the X-from-Y list, and the cases
// where the list shows several roots or picks one, decided without a silent pick.
#include "assay/samples/concentration_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assay/assay_test_support.h"
#include "assay/samples/root_choice.h"
#include "core/curve/format_number.h"
#include "core/curve/list_entries.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;
using testing::RowsOf;

struct ListCase {
  std::string name;
  core::CalcInputs inputs;
  testing::Rows rows;
  std::vector<double> responses;
};

core::CalcInputs With(core::CalcInputs inputs, int xTransform, const char* background) {
  inputs.XTransform = xTransform;
  if (background != nullptr) {
    inputs.SubtractBackground = true;
    inputs.BackgroundText = QLatin1String(background);
  }
  return inputs;
}

std::vector<ListCase> ListCases() {
  const testing::Rows plate = core::testing::BenchRows("elisa4pl_2fold_dup.tsv");
  return {
      {"line, log10 X, background",
       With(Curve(0), 2, "0.05"),
       RowsOf({{1, 0.3}, {10, 1.1}, {100, 2.0}, {1000, 2.9}}),
       {0.05, 0.6, 1.7, 4.0}},
      {"4pl", Curve(5), plate, {0.15, 1.0, 2.5, 3.4, -0.2}},
      {"4pl 1/y2", Curve(5, core::Weighting::InverseY2), plate, {0.15, 1.0, 2.5}},
      {"5pl", Curve(6), core::testing::BenchRows("elisa5pl_2fold_trip.tsv"), {0.3, 1.2, 3.0}},
      {"hill", Curve(7), core::testing::BenchRows("hill_native.tsv"), {0.5, 2.0, 3.5}},
      {"exponential", Curve(8), core::testing::BenchRows("exp_native.tsv"), {0.5, 1.5, 2.5}},
      {"logit-log",
       Curve(3),
       RowsOf({{0, 2.0}, {0, 2.2}, {1, 1.9}, {3, 1.6}, {10, 1.1}, {30, 0.6}, {100, 0.21}}),
       {1.5, 0.4, 2.1, 2.5}},
  };
}

TEST_F(AssayTest, ConcentrationsAreTheXFromYLists) {
  for (const ListCase& c : ListCases()) {
    core::AppState state = Fitted(c.rows, c.inputs);
    const FittedCurve curve(state);
    state.ViewMode = core::View::XFromY;
    int solved = 0;
    for (double response : c.responses) {
      const QString entry = QString::number(response, 'g', 17);
      const Solution solution = SolveConcentration(curve, response);
      const QString listed = core::ComputeListEntry(state, entry).result;
      if (solution.Status == SolutionStatus::Solved) {
        ++solved;
        EXPECT_EQ(core::FormatNumber(solution.Concentration), listed) << c.name << " " << response;
      } else {
        EXPECT_EQ(listed.toStdString(), "------") << c.name << " " << response;
      }
    }
    EXPECT_GE(solved, 2) << c.name;
  }
}

struct PolynomialCase {
  std::string name;
  double response;
  SolutionStatus status;
  double x;  // when solved
};

TEST_F(AssayTest, APolynomialRootIsTakenOnlyFromTheStandardsBranch) {
  // y = 0.1 + 0.05 x + 0.002 x^2 on 0..10: rising over the standards, vertex at x = -12.5.
  std::vector<std::pair<double, double>> rising;
  // y = 26 - 10 x + x^2 on 0..10: its vertex (5, 1) lies among the standards.
  std::vector<std::pair<double, double>> valley;
  for (double x = 0; x <= 10; x += 1) {
    rising.emplace_back(x, 0.1 + 0.05 * x + 0.002 * x * x);
    valley.emplace_back(x, 26 - 10 * x + x * x);
  }
  const core::AppState up = Fitted(RowsOf(rising), Curve(1));
  const core::AppState bowl = Fitted(RowsOf(valley), Curve(1));
  const std::vector<std::pair<const core::AppState*, PolynomialCase>> cases = {
      {&up,
       {"inside, the other root on the far branch", 0.5, SolutionStatus::Solved,
        (-0.05 + std::sqrt(0.05 * 0.05 + 4 * 0.002 * 0.4)) / (2 * 0.002)}},
      {&up, {"below the standards on their branch", -0.1, SolutionStatus::Solved, -5}},
      {&up, {"below the vertex", -0.3, SolutionStatus::NoSolution, 0}},
      {&bowl, {"two roots among the standards", 10, SolutionStatus::Ambiguous, 0}},
      {&bowl, {"two roots beyond both ends", 30, SolutionStatus::Ambiguous, 0}},
      {&bowl, {"the vertex itself", 1, SolutionStatus::Solved, 5}},
  };
  for (const auto& [state, c] : cases) {
    const Solution solution = SolveConcentration(FittedCurve(*state), c.response);
    EXPECT_EQ(solution.Status, c.status) << c.name;
    if (c.status == SolutionStatus::Solved) {
      EXPECT_NEAR(solution.Concentration, c.x, 1e-6) << c.name;
    }
  }
}

TEST_F(AssayTest, ASplineCrossedTwiceIsAmbiguous) {
  const core::AppState peak = Fitted(RowsOf({{0, 0}, {1, 1}, {2, 0}}), Curve(9));
  EXPECT_EQ(SolveConcentration(FittedCurve(peak), 0.5).Status, SolutionStatus::Ambiguous);
  const Solution top = SolveConcentration(FittedCurve(peak), 1);
  EXPECT_EQ(top.Status, SolutionStatus::Solved);
  EXPECT_EQ(top.Concentration, 1);
  const core::AppState rising = Fitted(RowsOf({{0, 0}, {1, 1}, {2, 3}, {4, 4}}), Curve(9));
  EXPECT_EQ(SolveConcentration(FittedCurve(rising), 2).Status, SolutionStatus::Solved);
  EXPECT_EQ(SolveConcentration(FittedCurve(rising), 5).Status, SolutionStatus::NoSolution);
}

TEST(RootChoiceTest, ChoosesOnlyWhereOnePlaceOfTheCurveIsMeant) {
  struct Case {
    std::string name;
    std::vector<double> roots, critical;
    SolutionStatus status;
    double chosen;
  };
  const XRange standards{1, 10};
  const std::vector<Case> cases = {
      {"one root", {4}, {}, SolutionStatus::Solved, 4},
      {"one root beyond the standards", {12}, {}, SolutionStatus::Solved, 12},
      {"a double root listed twice", {4, 4}, {-3}, SolutionStatus::Solved, 4},
      {"the other root behind a turning point", {4, -8}, {-2}, SolutionStatus::Solved, 4},
      {"both roots behind turning points", {-8, 20}, {0, 15}, SolutionStatus::NoSolution, 0},
      {"a turning point inside, one root inside", {4, 14}, {6, 20}, SolutionStatus::Solved, 4},
      {"a turning point inside, both inside", {3, 8}, {6}, SolutionStatus::Ambiguous, 0},
      {"no root", {}, {}, SolutionStatus::NoSolution, 0},
  };
  for (const Case& c : cases) {
    double chosen = 0;
    EXPECT_EQ(ChoosePolynomialRoot(c.roots, c.critical, standards, chosen), c.status) << c.name;
    if (c.status == SolutionStatus::Solved) {
      EXPECT_EQ(chosen, c.chosen) << c.name;
    }
  }
}

TEST(RootChoiceTest, CriticalPointsAndKnotCrossings) {
  EXPECT_EQ(PolynomialCriticalPoints(-10, 1, 0), std::vector<double>{5});  // 26 - 10x + x^2
  EXPECT_TRUE(PolynomialCriticalPoints(1, 0, 0).empty());                  // a line
  const std::vector<double> cubic = PolynomialCriticalPoints(-3, 0, 1);    // x^3 - 3x
  ASSERT_EQ(cubic.size(), 2u);
  EXPECT_DOUBLE_EQ(cubic[0], -1);
  EXPECT_DOUBLE_EQ(cubic[1], 1);
  EXPECT_EQ(KnotCrossings({0, 1, 0}, 0.5), 2);
  EXPECT_EQ(KnotCrossings({0, 1, 0}, 1), 1);
  EXPECT_EQ(KnotCrossings({0, 1, 2}, 1), 1);
  EXPECT_EQ(KnotCrossings({0, 1, 1, 2}, 1), 2);  // a plateau: both knots
  EXPECT_EQ(KnotCrossings({0, 1, 2}, 3), 0);
}

}  // namespace
}  // namespace assay
