// The curve's derivatives by its parameters and by x against central differences of its own
// value (a gradient checker over every curve type), and the value read without the catalogue's
// process-wide selection.
#include "assay/fitted_curve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "assay_test_support.h"
#include "catalogue/model_operations.h"
#include "core/curve/curve.h"

namespace assay {
namespace {

using testing::AssayTest;

// A curve given directly by its parameters, without a fit. There can be fewer names than params: a
// parameter the options leave out keeps its slot but is not listed as fitted.
struct CurveCase {
  std::string name;
  int code;
  std::vector<double> params;
  std::vector<double> options;
  double x;
  std::vector<std::string> names;  // as the report labels the fitted parameters
};

// Builds a state by hand, without Regress or the catalogue's selection. The options are padded
// with zeros to five entries, so a case lists only those it sets.
core::AppState StateOf(const CurveCase& c) {
  core::AppState state;
  state.CurveCode = c.code;
  state.Params = c.params;
  state.ModelOptions = c.options;
  state.ModelOptions.resize(5, 0.0);
  return state;
}

// Other tests pick cases by position: 5 is the hill curve, 8 the rising 4PL and 10 the 5PL. New
// cases belong at the end, or those indices must change too.
std::vector<CurveCase> Cases() {
  return {
      {"line", 0, {0.1, 0.02}, {}, 3, {"a", "b"}},
      {"quadratic", 2, {0.1, 0.05, 0.002}, {2}, 4, {"a", "b", "c"}},
      {"cubic", 2, {0.5, 1.2, -0.3, 0.02}, {3}, 2.5, {"a", "b", "c", "d"}},
      {"exponential", 5, {0.2, 2, 0.35}, {1}, 2, {"Ymin", "A", "k"}},
      {"exponential without Ymin", 5, {0, 2, 0.35}, {0}, 2, {"A", "k"}},
      {"hill", 10, {2.8, 80, 1.4}, {}, 50, {"ymax", "k", "n"}},
      {"logistic, general form", 11, {0.1, 2.5, 0.8, 4, 1.5}, {1, 1}, 5, {"A", "B", "a", "b", "n"}},
      {"logistic without A", 11, {0, 2.5, 0.8, 4}, {0, 0}, 4, {"B", "a", "b"}},
      {"4pl", 13, {0.05, 1.3, 150, 3.2}, {}, 100, {"A", "B", "C", "D"}},
      {"4pl falling", 13, {3.1, 1.1, 40, 0.1}, {}, 12, {"A", "B", "C", "D"}},
      {"5pl", 14, {0.08, 0.9, 600, 3, 1.8}, {}, 300, {"A", "B", "C", "D", "n"}},
      {"logit-log", 101, {1.2, -1.5, 0, 0}, {}, 1.3, {"a", "b"}},
  };
}

// Changes one parameter in a copy and builds a new curve from it, so the caller's state stays as
// it was for the next difference. An empty value throws here and fails the test.
double ValueWith(const core::AppState& state, int index, double value, double x) {
  core::AppState changed = state;
  changed.Params[index] = value;
  return FittedCurve(changed).Value(x).value();
}

TEST_F(AssayTest, DerivativesAgreeWithCentralDifferences) {
  for (const CurveCase& c : Cases()) {
    const core::AppState state = StateOf(c);
    const FittedCurve curve(state);
    ASSERT_EQ(curve.Parameters().size(), c.names.size()) << c.name;
    const std::vector<double> g = curve.ParameterGradient(c.x).value();
    for (std::size_t k = 0; k < c.names.size(); ++k) {
      EXPECT_EQ(curve.Parameters()[k].Name.toStdString(), c.names[k]) << c.name;
      // The position among the fitted parameters is not always the slot in Params: without Ymin
      // the first fitted parameter is A, in slot 1. Shifting slot 0 would test the wrong
      // derivative.
      const int index = curve.Parameters()[k].Index;
      const double b = state.Params[index];
      // The step follows the size of the parameter, 1.5e-4 for 150, and does not fall below 1e-8,
      // so a parameter at or near 0 still gets a usable difference.
      const double h = 1e-6 * std::fmax(std::fabs(b), 1e-2);
      const double numeric =
          (ValueWith(state, index, b + h, c.x) - ValueWith(state, index, b - h, c.x)) / (2 * h);
      // The tolerance is absolute for derivatives up to 1 and relative above that.
      EXPECT_NEAR(g[k], numeric, 1e-6 * std::fmax(1.0, std::fabs(numeric)))
          << c.name << " d/d" << c.names[k];
    }
    const double h = 1e-6 * std::fmax(std::fabs(c.x), 1e-2);
    const double slope = (curve.Value(c.x + h).value() - curve.Value(c.x - h).value()) / (2 * h);
    EXPECT_NEAR(curve.Slope(c.x).value(), slope, 1e-6 * std::fmax(1.0, std::fabs(slope)))
        << c.name << " d/dx";
    // The value is the one the window draws.
    double drawn = 0;
    // CurveValue depends on the model selected in the catalogue, so it is chosen here first. Codes
    // from 100 up, such as the 101 of logit-log, get selection 0 instead.
    catalogue::SelectModel(c.code < 100 ? c.code : 0, state.ModelOptions);
    ASSERT_TRUE(core::CurveValue(state, drawn, c.x)) << c.name;
    EXPECT_EQ(curve.Value(c.x).value(), drawn) << c.name;
  }
}

TEST_F(AssayTest, TheLogisticGradientIsTheCatalogues) {
  for (const CurveCase& c : Cases()) {
    if (c.code != 11) continue;
    const core::AppState state = StateOf(c);
    catalogue::SelectModel(11, state.ModelOptions);
    numeric::TVector d(5, 0.0);
    // The catalogue fills d by parameter slot, so each fitted derivative is looked up through its
    // Index; the two logistic cases differ in which slots are fitted.
    catalogue::ModelDerivatives(catalogue::ModelValue, c.x, 0, state.Params, d);
    const FittedCurve curve(state);
    const std::vector<double> g = curve.ParameterGradient(c.x).value();
    for (std::size_t k = 0; k < g.size(); ++k) {
      EXPECT_NEAR(g[k], d[curve.Parameters()[k].Index], 1e-14) << c.name << " " << k;
    }
  }
}

TEST_F(AssayTest, TheCurveDoesNotDependOnTheCataloguesSelection) {
  // The curve is built before either selection, and its value must be the same under model 13 and
  // under model 0.
  const core::AppState fourPl = StateOf(Cases()[8]);
  const FittedCurve curve(fourPl);
  catalogue::SelectModel(13, fourPl.ModelOptions);
  const double value = curve.Value(100).value();
  catalogue::SelectModel(0, fourPl.ModelOptions);  // another fit since
  EXPECT_EQ(curve.Value(100).value(), value);
}

TEST_F(AssayTest, ASplineOrAStateWithoutItsParametersHasNone) {
  core::AppState spline;
  spline.CurveCode = 100;
  EXPECT_TRUE(FittedCurve(spline).Parameters().empty());
  EXPECT_FALSE(FittedCurve(spline).ParameterGradient(1));
  // The 5PL needs five parameters and this state holds four. The curve must then report none
  // rather than read past the end, and its slope must be empty.
  core::AppState stale = StateOf(Cases()[8]);
  stale.CurveCode = 14;  // a 4PL's parameters under the 5PL's code
  EXPECT_TRUE(FittedCurve(stale).Parameters().empty());
  EXPECT_FALSE(FittedCurve(stale).Slope(100));
}

TEST_F(AssayTest, AFaultIsAnEmptyResultAndLeavesTheFlagsAlone) {
  const core::AppState hill = StateOf(Cases()[5]);
  // Starts from clear flags, so the checks after each failing call show whether that call left one
  // raised.
  numeric::ClearFaultFlags();
  EXPECT_FALSE(FittedCurve(hill).Slope(0));  // (k / 0)^n
  EXPECT_FALSE(numeric::FaultFlagsRaised());

  // A 5PL fit can converge with its midpoint below 0, where the catalogue's derivatives throw.
  core::AppState fivePl = StateOf(Cases()[10]);
  // With a midpoint of -28.7 the ratio of x to it is negative, and a negative number has no real
  // power for a fractional exponent such as -0.82.
  fivePl.Params = {1.64, -0.82, -28.7, 0.14, 4778};
  std::optional<std::vector<double>> gradient;
  // The failure must come back as an empty optional: an exception would escape to the caller, and
  // partly filled derivatives could be taken for real ones.
  ASSERT_NO_THROW(gradient = FittedCurve(fivePl).ParameterGradient(3758));
  EXPECT_FALSE(gradient);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
}

// The band's evaluation reads the flags once where none is up: a flag left raised before it
// must not fail it, and one it raises itself must, whatever was raised before.
TEST_F(AssayTest, ValueAndGradientIsJudgedByItsOwnFlagsAlone) {
  for (const int before : {0, FE_OVERFLOW, FE_INVALID | FE_DIVBYZERO}) {
    for (const CurveCase& c : Cases()) {
      const core::AppState state = StateOf(c);
      const FittedCurve curve(state);
      FittedCurve::Point point;
      std::feclearexcept(FE_ALL_EXCEPT);
      std::feraiseexcept(before);
      ASSERT_TRUE(curve.ValueAndGradient(c.x, point)) << c.name << ", flags " << before;
      EXPECT_EQ(point.Value, curve.Value(c.x).value()) << c.name;
      EXPECT_EQ(point.Gradient, curve.ParameterGradient(c.x).value()) << c.name;
    }
    // C squared overflows in dF/dC, which is 0 all the same: a fault, though every number is
    // finite.
    core::AppState far = StateOf(Cases()[8]);
    far.Params[2] = 1e200;
    FittedCurve::Point point;
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(before);
    EXPECT_FALSE(FittedCurve(far).ValueAndGradient(100, point)) << "flags " << before;
    EXPECT_FALSE(FittedCurve(far).ParameterGradient(100));
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace assay
