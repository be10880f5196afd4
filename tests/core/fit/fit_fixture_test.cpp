// The fits as they were before the fit was made faster, recorded as a fixture: for a few hundred
// generated plates, for data that no model suits and for the bench data, each fitted as the
// Regress command fits it, the fault or the result code, the math error state, the parameters
// (for the spline its knots), the residual sum of squares and a hash of the report text.
//
// A faster fit computes the same algorithm with other rounding, so it must reproduce what
// rounding does not decide: always the fault (with its message), the result code and the math
// error state; the parameters to 1e-12 relative where the problem is well conditioned; the
// residual sum of squares to 1e-10 relative and the report text exactly where rounding does not
// move them. The spline's knots are compared exactly.
//
// What rounding decides is found when the fixture is recorded, independently of how the fit is
// computed: the plate is fitted again from starting values moved by one and by eight units in
// the last place (in three patterns each), and so again with its responses and with its
// concentrations moved instead (blanks and replicates kept as they are). Well conditioned: every
// parameter stays within 1e-13 relative. A residual sum of squares or a report that moves under
// such changes is not compared, as no other rounding could be held to it; the report of a fit to
// moved data is that of its curve on the data as they were, so that only the fit moves it (the
// moved data reach every start of a 5PL fit, the 4PL solution's too, the moved start only the
// estimate's). Such are ill-conditioned fits whose
// printed parameters the data do not determine (a 5PL asymmetry running into the hundreds, fits
// that run off to a negative midpoint) and exact fits, whose residual sum of squares is rounding
// noise.
//
// The recording fits point by point (without the models' batches), the reference arithmetic, so
// that a change elsewhere in the fits (the fit driver, the minimiser) can be recorded again:
//   app_core_tests --gtest_also_run_disabled_tests --gtest_filter=FitFixture.DISABLED_Record
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "core/fit/curve_items.h"
#include "core/fit/fit_driver.h"
#include "core/fit/five_pl_starts.h"
#include "core/fixture_plates.h"
#include "core/recording_message_boxes.h"
#include "core/report/report.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"

namespace core::testing {
namespace {

constexpr const char* kFixturePath = KC_TEST_DATA_DIR "/fit_fixture.txt";
constexpr int kSplineCode = 100;
constexpr double kParameterTolerance = 1e-12;
constexpr double kResidualTolerance = 1e-10;
// A fit whose parameters move less than this under changes at the level of rounding.
constexpr double kConditionedSpread = 1e-13;

// What one fit left behind.
struct Outcome {
  bool Fault = false;
  std::string FaultText;
  int Result = 0;
  int MathError = 0;
  std::vector<double> Values;  // the parameters; for the spline its knots (X, Y, Count)
  double Rss = 0;
  std::string ReportHash;
};

// What a change at the level of rounding leaves as it is.
struct Stability {
  bool Parameters = false;  // well conditioned: every parameter within kConditionedSpread
  bool Rss = false;         // the residual sum of squares within kResidualTolerance
  bool Report = false;      // the report text unchanged
};

struct FixtureCase {
  std::string Plate;
  std::string Name;
  std::vector<double> X, Y;
  FixtureFit Fit;
  Outcome Expected;
  Stability Stable;
};

std::string CaseName(const std::string& plate, const FixtureFit& fit) {
  return plate + "/item" + std::to_string(fit.CurveItem) + (fit.ConstantTerm ? "c" : "") +
         (fit.GeneralForm ? "g" : "");
}

double ResidualSumOfSquares(const AppState& state) {
  double sum = 0;
  for (int i = 1; i <= state.PointCount; ++i) {
    const double r = state.DataY[i] - catalogue::ModelValue(state.DataX[i], state.Params);
    sum += r * r;
  }
  numeric::ClearFaultFlags();
  return sum;
}

// The knots decide the coefficients, which are computed from them alone.
std::vector<double> SplineKnotValues(const AppState& state) {
  std::vector<double> values;
  for (const SplineKnot& knot : state.SplineKnots) {
    values.insert(values.end(), {knot.X, knot.Y, static_cast<double>(knot.Count)});
  }
  return values;
}

void RestartNumericState() {
  catalogue::ResetModels();
  numeric::FmathStateInstance() = {};
  numeric::ClearFaultFlags();
}

// A change of values by Ulps units in the last place: up, down, or up and down by a fixed
// pseudo-random pattern (Pattern 0, 1, 2).
struct Nudge {
  int Pattern = 0;
  int Ulps = 0;
};

// The direction of each value follows from the value itself, so that equal values (replicates
// of a concentration) stay equal; a zero (a blank) stays zero.
void NudgeValues(double* first, double* last, const Nudge& nudge) {
  for (double* v = first; v != last; ++v) {
    if (*v == 0) continue;
    uint64_t bits = std::bit_cast<uint64_t>(*v) * 0x9E3779B97F4A7C15ull;
    bits ^= bits >> 29;
    const bool up = nudge.Pattern == 0 || (nudge.Pattern == 2 && (bits & 1) != 0);
    for (int step = 0; step < nudge.Ulps; ++step) {
      *v = std::nextafter(*v, up ? INFINITY : -INFINITY);
    }
  }
}

// The catalogue fit of the fit driver with the starting values that the estimate gives nudged
// before the fit (and its other starts, for the 5PL) runs from them. Throws
// numeric::ArithmeticFault as the fit driver does.
void FitWithNudgedStart(AppState& state, const Nudge& nudge) {
  auto [bMin, bMax] = SelectCatalogueModel(state);
  const int low = catalogue::LowParamIndex();
  const int high = catalogue::HighParamIndex();
  TMatrix v;
  numeric::NewMatrix(v, high, high);
  state.FitResult = catalogue::FitSelectedModel(state.DataX, state.DataY, state.PointCount, true, 0,
                                                kFitTolerance, state.Params, bMin, bMax, v);
  numeric::ThrowIfFaulted();
  if (state.FitResult != 0) return;
  NudgeValues(state.Params.data() + low, state.Params.data() + high + 1, nudge);
  const TVector unweighted;
  const CatalogueFitProblem problem{state.DataX,      state.DataY, unweighted,
                                    state.PointCount, bMin,        bMax};
  const CatalogueFitOutcome outcome = FitCatalogueCurve(
      state.CurveCode, state.ModelOptions, state.Estimates, problem, state.Params, {}, false);
  state.FitResult = outcome.Result;
  state.Start = outcome.Start;
  if (outcome.Fault) throw *outcome.Fault;
}

// The data a report prints.
struct PrintedData {
  const std::vector<double>& X;
  const std::vector<double>& Y;
};

// The fit as the Regress command runs it, from program-start state, or with a nudged start; its
// report on printed data where given, else on the data fitted.
Outcome RunFit(const std::vector<double>& x,
               const std::vector<double>& y,
               const FixtureFit& fit,
               const Nudge* nudge = nullptr,
               const PrintedData* printed = nullptr) {
  RestartNumericState();
  AppState state;
  state.Inputs.CurveItem = fit.CurveItem;
  state.Inputs.ConstantTerm = fit.ConstantTerm;
  state.Inputs.GeneralForm = fit.GeneralForm;
  state.CurveCode = CurveItems()[fit.CurveItem].curveCode;
  state.PointCount = static_cast<int>(x.size());
  state.DataX = {0.0};
  state.DataY = {0.0};
  state.DataX.insert(state.DataX.end(), x.begin(), x.end());
  state.DataY.insert(state.DataY.end(), y.begin(), y.end());
  RecordingMessageBoxes boxes;
  Outcome outcome;
  try {
    numeric::RunGuarded([&] {
      if (nudge != nullptr) {
        FitWithNudgedStart(state, *nudge);
      } else {
        FitCurve(state, boxes);
      }
    });
  } catch (const numeric::ArithmeticFault& fault) {
    outcome.Fault = true;
    outcome.FaultText = fault.what();
    return outcome;
  }
  outcome.Result = state.FitResult;
  outcome.MathError = numeric::LastMathError();
  if (state.CurveCode == kSplineCode) {
    outcome.Values = SplineKnotValues(state);
  } else {
    outcome.Values = state.Params;
    outcome.Rss = ResidualSumOfSquares(state);
  }
  if (printed != nullptr) {
    state.DataX = {0.0};
    state.DataY = {0.0};
    state.DataX.insert(state.DataX.end(), printed->X.begin(), printed->X.end());
    state.DataY.insert(state.DataY.end(), printed->Y.begin(), printed->Y.end());
  }
  const QByteArray report = RegressionReport(state).toUtf8();
  outcome.ReportHash =
      QCryptographicHash::hash(report, QCryptographicHash::Sha1).toHex().toStdString();
  RestartNumericState();
  return outcome;
}

std::vector<FixtureCase> Cases(const std::vector<FixturePlate>& plates) {
  std::vector<FixtureCase> cases;
  for (const FixturePlate& plate : plates) {
    for (const FixtureFit& fit : plate.Fits)
      cases.push_back({plate.Name, CaseName(plate.Name, fit), plate.X, plate.Y, fit, {}, {}});
  }
  return cases;
}

// The bench data sets, each with the models that suit it.
std::vector<FixturePlate> BenchPlates() {
  struct BenchFile {
    const char* Name;
    std::vector<FixtureFit> Fits;
  };
  const std::vector<FixtureFit> logistic = {{5}, {6}, {9}};
  const std::vector<BenchFile> files = {
      {"elisa4pl_2fold_dup", logistic},
      {"elisa4pl_3fold_trip", logistic},
      {"plate4pl_96", logistic},
      {"elisa5pl_2fold_trip", logistic},
      {"elisa5pl_3fold_dup", logistic},
      {"plate5pl_96", logistic},
      {"hill_native", {{7}, {5}, {9}}},
      {"exp_native", {{8, true}, {8, false}, {9}}},
      {"logistic_native",
       {{4, false, false}, {4, true, false}, {4, false, true}, {4, true, true}, {9}}},
  };
  std::vector<FixturePlate> plates;
  for (const BenchFile& file : files) {
    FixturePlate plate;
    plate.Name = file.Name;
    plate.Fits = file.Fits;
    std::ifstream in(std::string(KC_BENCH_DATA_DIR) + "/" + file.Name + ".tsv");
    std::string line;
    std::getline(in, line);
    double x = 0, y = 0;
    while (in >> x >> y) {
      plate.X.push_back(x);
      plate.Y.push_back(y);
    }
    EXPECT_FALSE(plate.X.empty()) << file.Name;
    plates.push_back(plate);
  }
  return plates;
}

double RelativeDifference(double a, double b) {
  if (a == b || (std::isnan(a) && std::isnan(b))) return 0;
  const double scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::isfinite(scale) && scale > 0 ? std::fabs(a - b) / scale : INFINITY;
}

// Refits the case from nudged starting values, with nudged responses and with nudged
// concentrations (its report on the data as they were).
Stability StabilityUnderPerturbation(const FixtureCase& c) {
  const Outcome& then = c.Expected;
  Stability stable{true, true, true};
  auto compare = [&](const Outcome& moved) {
    if (moved.Fault || moved.Result != then.Result || moved.Values.size() != then.Values.size()) {
      stable = {};
      return;
    }
    for (std::size_t k = 0; k < moved.Values.size(); ++k) {
      if (RelativeDifference(moved.Values[k], then.Values[k]) > kConditionedSpread) {
        stable.Parameters = false;
      }
    }
    if (RelativeDifference(moved.Rss, then.Rss) > kResidualTolerance) stable.Rss = false;
    if (moved.ReportHash != then.ReportHash) stable.Report = false;
  };
  for (int ulps : {1, 8}) {
    for (int pattern = 0; pattern < 3; ++pattern) {
      const Nudge nudge{pattern, ulps};
      compare(RunFit(c.X, c.Y, c.Fit, &nudge));
      std::vector<double> y = c.Y;
      NudgeValues(y.data(), y.data() + y.size(), nudge);
      const PrintedData printed{c.X, c.Y};
      compare(RunFit(c.X, y, c.Fit, nullptr, &printed));
      std::vector<double> x = c.X;
      NudgeValues(x.data(), x.data() + x.size(), nudge);
      compare(RunFit(x, c.Y, c.Fit, nullptr, &printed));
    }
  }
  return stable;
}

// The fixture file: each plate's points once, then one block per fit ending in "end"; "key
// values..." lines, numbers in their shortest form
// that reads back to the same double.
std::string Number(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

std::string Numbers(const std::vector<double>& values) {
  std::string line;
  for (double v : values) line += " " + Number(v);
  return line;
}

void Write(std::ostream& out, const FixtureCase& c, const FixtureCase* previous) {
  if (previous == nullptr || previous->Plate != c.Plate) {
    out << "plate " << c.Plate << "\n"
        << "x" << Numbers(c.X) << "\n"
        << "y" << Numbers(c.Y) << "\n";
  }
  out << "fit " << c.Fit.CurveItem << " " << c.Fit.ConstantTerm << " " << c.Fit.GeneralForm << "\n";
  const Outcome& o = c.Expected;
  if (o.Fault) {
    out << "fault " << o.FaultText << "\n";
  } else {
    out << "result " << o.Result << "\n"
        << "matherror " << o.MathError << "\n"
        << "values" << Numbers(o.Values) << "\n"
        << "rss " << Number(o.Rss) << "\n"
        << "report " << o.ReportHash << "\n"
        << "stable " << c.Stable.Parameters << " " << c.Stable.Rss << " " << c.Stable.Report
        << "\n";
  }
  out << "end\n";
}

std::vector<double> ReadNumbers(std::istringstream& line) {
  std::vector<double> values;
  std::string word;
  while (line >> word) {
    double v = 0;
    std::from_chars(word.data(), word.data() + word.size(), v);
    values.push_back(v);
  }
  return values;
}

std::vector<FixtureCase> ReadFixture() {
  std::ifstream in(kFixturePath);
  EXPECT_TRUE(in.good()) << kFixturePath;
  std::vector<FixtureCase> cases;
  FixtureCase c;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    std::string key;
    line >> key;
    Outcome& o = c.Expected;
    if (key == "plate") {
      c = FixtureCase{};
      line >> c.Plate;
    } else if (key == "fit") {
      c.Fit = {};
      c.Expected = {};
      c.Stable = {};
      line >> c.Fit.CurveItem >> c.Fit.ConstantTerm >> c.Fit.GeneralForm;
    } else if (key == "x") {
      c.X = ReadNumbers(line);
    } else if (key == "y") {
      c.Y = ReadNumbers(line);
    } else if (key == "fault") {
      o.Fault = true;
      std::getline(line >> std::ws, o.FaultText);
    } else if (key == "result") {
      line >> o.Result;
    } else if (key == "matherror") {
      line >> o.MathError;
    } else if (key == "values") {
      o.Values = ReadNumbers(line);
    } else if (key == "rss") {
      o.Rss = ReadNumbers(line).at(0);
    } else if (key == "report") {
      line >> o.ReportHash;
    } else if (key == "stable") {
      line >> c.Stable.Parameters >> c.Stable.Rss >> c.Stable.Report;
    } else if (key == "end") {
      cases.push_back(c);
      cases.back().Name = CaseName(c.Plate, c.Fit);
    }
  }
  return cases;
}

void ExpectSameFit(const FixtureCase& c, const Outcome& now) {
  const Outcome& then = c.Expected;
  SCOPED_TRACE(c.Name);
  ASSERT_EQ(now.Fault, then.Fault);
  if (then.Fault) {
    EXPECT_EQ(now.FaultText, then.FaultText);
    return;
  }
  EXPECT_EQ(now.Result, then.Result);
  EXPECT_EQ(now.MathError, then.MathError);
  ASSERT_EQ(now.Values.size(), then.Values.size());
  const bool spline = CurveItems()[c.Fit.CurveItem].curveCode == kSplineCode;
  for (std::size_t k = 0; k < then.Values.size(); ++k) {
    if (spline) {
      EXPECT_EQ(std::bit_cast<uint64_t>(now.Values[k]), std::bit_cast<uint64_t>(then.Values[k]))
          << "spline value " << k;
    } else if (c.Stable.Parameters) {
      EXPECT_LE(RelativeDifference(now.Values[k], then.Values[k]), kParameterTolerance)
          << "B" << k << " now " << Number(now.Values[k]) << " then " << Number(then.Values[k]);
    }
  }
  if (spline || c.Stable.Rss) {
    EXPECT_LE(RelativeDifference(now.Rss, then.Rss), kResidualTolerance)
        << "now " << Number(now.Rss) << " then " << Number(then.Rss);
  }
  if (spline || c.Stable.Report) {
    EXPECT_EQ(now.ReportHash, then.ReportHash);
  }
}

std::vector<FixtureCase> AllCases() {
  std::vector<FixtureCase> cases = Cases(BenchPlates());
  for (FixtureCase& c : Cases(GeneratedPlates())) cases.push_back(std::move(c));
  for (FixtureCase& c : Cases(DegeneratePlates())) cases.push_back(std::move(c));
  return cases;
}

TEST(FitFixture, TodaysFitsAreReproduced) {
  const std::vector<FixtureCase> cases = ReadFixture();
  // The fixture holds every case that the generator and the bench data give: none is lost.
  ASSERT_EQ(cases.size(), AllCases().size());
  int fitted = 0;
  int conditioned = 0;
  int reports = 0;
  for (const FixtureCase& c : cases) {
    ExpectSameFit(c, RunFit(c.X, c.Y, c.Fit));
    const bool spline = CurveItems()[c.Fit.CurveItem].curveCode == kSplineCode;
    fitted += !spline && !c.Expected.Fault;
    conditioned += c.Stable.Parameters;
    reports += c.Stable.Report;
  }
  // The parameters and the report are held to most of the catalogue fits, not to a few.
  EXPECT_GT(conditioned, fitted / 2);
  EXPECT_GT(reports, fitted * 4 / 5);
}

TEST(FitFixture, DISABLED_Record) {
  engine::NonlinearFitStateInstance().BatchesAllowed = false;
  std::ofstream out(kFixturePath);
  std::vector<FixtureCase> cases = AllCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    FixtureCase& c = cases[i];
    c.Expected = RunFit(c.X, c.Y, c.Fit);
    const bool spline = CurveItems()[c.Fit.CurveItem].curveCode == kSplineCode;
    if (!c.Expected.Fault && !spline) c.Stable = StabilityUnderPerturbation(c);
    Write(out, c, i > 0 ? &cases[i - 1] : nullptr);
  }
  engine::NonlinearFitStateInstance().BatchesAllowed = true;
}

}  // namespace
}  // namespace core::testing
