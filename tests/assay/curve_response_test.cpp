// The curve in the units entered is the reverse of reading a concentration off it: for every
// kind of curve, transform and background, the response at a solved concentration is the
// response that was solved.
#include "assay/curve_response.h"

#include <gtest/gtest.h>

#include <cmath>

#include "assay/samples/concentration_solution.h"
#include "assay_test_support.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;
using testing::RowsOf;

// A fit and the responses to send through it and back. Each response must be solvable on its
// curve, because the test stops at the first one that is not.
struct Case {
  const char* name;
  testing::Rows rows;
  core::CalcInputs inputs;
  std::vector<double> responses;
};

// Starts from the plain inputs of the curve item and sets both transforms; here X code 2 is log10
// and Y code 4 the square root.
core::CalcInputs WithTransforms(int item, int xTransform, int yTransform) {
  core::CalcInputs inputs = Curve(item);
  inputs.XTransform = xTransform;
  inputs.YTransform = yTransform;
  return inputs;
}

// The background is passed as text, the form in which the inputs hold it.
core::CalcInputs WithBackground(int item, const char* background) {
  core::CalcInputs inputs = Curve(item);
  inputs.SubtractBackground = true;
  inputs.BackgroundText = QString::fromLatin1(background);
  return inputs;
}

TEST_F(AssayTest, TheResponseAtASolvedConcentrationIsTheResponseSolved) {
  const testing::Rows bench = core::testing::BenchRows("elisa4pl_2fold_dup.tsv");
  // The bench rows are fitted with three kinds of curve, so those cases differ in the curve and
  // the background and not in the data.
  const std::vector<Case> cases = {
      {"4pl", bench, Curve(5), {0.15, 0.8, 2.5}},
      {"5pl, background", bench, WithBackground(6, "0.05"), {0.2, 1.4, 2.7}},
      {"line, log X and square-root Y",
       RowsOf({{1, 1.1}, {10, 1.9}, {100, 3.2}, {1000, 4.1}}),
       WithTransforms(0, 2, 4),
       {1.5, 3.0}},
      {"logit-log",
       RowsOf({{0, 2.0}, {0, 2.2}, {1, 1.9}, {3, 1.6}, {10, 1.1}, {30, 0.6}, {100, 0.21}}),
       Curve(3),
       {1.8, 1.0, 0.3}},
      {"hill", bench, Curve(7), {0.3, 1.5}},
  };
  for (const Case& c : cases) {
    const core::AppState state = Fitted(c.rows, c.inputs);
    const FittedCurve curve(state);
    for (double response : c.responses) {
      const Solution solution = SolveConcentration(curve, response);
      // An unsolved response has no concentration to put back into the curve, so the test cannot
      // go on from here.
      ASSERT_EQ(solution.Status, SolutionStatus::Solved) << c.name << " " << response;
      const std::optional<double> back = ResponseAt(curve, solution.Concentration);
      ASSERT_TRUE(back) << c.name << " " << response;
      // The tolerance is relative, 1.5e-9 for a response of 1.5. A response of 0 would leave no
      // tolerance at all, and none is listed.
      EXPECT_NEAR(*back, response, 1e-9 * std::fabs(response)) << c.name;
    }
  }
}

TEST_F(AssayTest, NoResponseWhereTheConcentrationCannotBeTransformed) {
  // X is taken as log10 while Y is left as entered, so the last check can compare the response
  // with the line's own value.
  core::AppState state = Fitted(RowsOf({{1, 1.1}, {10, 1.9}, {100, 3.2}}), WithTransforms(0, 2, 0));
  const FittedCurve curve(state);
  // Neither 0 nor a negative concentration has a logarithm; the answer must be empty and not an
  // infinity or a NaN. At 10 the logarithm is 1, which reduces the line to the sum of its two
  // parameters.
  EXPECT_FALSE(ResponseAt(curve, 0));
  EXPECT_FALSE(ResponseAt(curve, -5));
  // The line itself, in log10 X: a + b lg 10.
  EXPECT_NEAR(*ResponseAt(curve, 10), state.Params[0] + state.Params[1], 1e-12);
}

}  // namespace
}  // namespace assay
