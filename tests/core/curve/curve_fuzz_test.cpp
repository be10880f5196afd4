// Random data sets and random list entries through every curve type: each fit ends with a curve,
// a message or an arithmetic fault, and each entry with a result or "------", never with a crash
// or a hang; the curve read backwards leads back to its values, and fault flags that a caller left
// raised change no answer.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <random>
#include <string>

#include "core/curve/curve.h"
#include "core/curve/list_entries.h"
#include "core/fit/fit_driver.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"
#include "core/table/number_text.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::RecordingMessageBoxes;

struct CurveChoice {
  int item, code;
};

// The ten items of the model box.
const CurveChoice kCurves[] = {{0, 0},  {1, 2},  {2, 2},  {3, 101}, {4, 11},
                               {5, 13}, {6, 14}, {7, 10}, {8, 5},   {9, 100}};

class CurveFuzzTest : public FitStateTest {
 protected:
  double Value() {
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
      case 0:
        return 0;
      case 1:
        return std::uniform_real_distribution<double>(-10, 10)(rng);
      case 2:
        return std::pow(10.0, std::uniform_real_distribution<double>(-8, 8)(rng));
      case 3:
        return -std::pow(10.0, std::uniform_real_distribution<double>(-3, 300)(rng));
      default:
        return std::uniform_real_distribution<double>(0, 3)(rng);
    }
  }

  void RandomData() {
    const int n = std::uniform_int_distribution<int>(2, 24)(rng);
    numeric::NewVector(state.DataX, n);
    numeric::NewVector(state.DataY, n);
    state.PointCount = n;
    const bool smooth = std::bernoulli_distribution(0.5)(rng);
    for (int k = 1; k <= n; ++k) {
      state.DataX[k] = smooth ? k * 10.0 : Value();
      state.DataY[k] = smooth ? 0.1 + 2.5 / (1 + std::exp(3 - 0.1 * k * 10.0)) : Value();
      if (k > 1 && std::bernoulli_distribution(0.15)(rng)) state.DataX[k] = state.DataX[k - 1];
    }
  }

  QString Entry() {
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
      case 0:
        return QStringLiteral("abc");
      case 1:
        return QString::number(Value(), 'g', 17);
      default:
        return QString::number(std::uniform_real_distribution<double>(-1, 3)(rng));
    }
  }

  // An eight-level standard curve of the five-parameter logistic: twofold dilutions from 30 times
  // the midpoint down to about a quarter of it, each response with 3 % noise.
  void NoisyFivePlCurve() {
    const auto uniform = [&](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(rng);
    };
    const double a = uniform(0.02, 0.3), d = uniform(1.2, 3.0), b = uniform(0.8, 3.0);
    const double c = std::pow(10.0, uniform(0.0, 3.0)), n = uniform(0.4, 2.5);
    std::normal_distribution<double> noise(0.0, 0.03);
    numeric::NewVector(state.DataX, 8);
    numeric::NewVector(state.DataY, 8);
    state.PointCount = 8;
    for (int k = 1; k <= 8; ++k) {
      const double x = 30 * c / std::pow(2.0, k - 1);
      state.DataX[k] = x;
      state.DataY[k] = (d + (a - d) / std::pow(1 + std::pow(x / c, b), n)) * (1 + noise(rng));
    }
  }

  // The closed-form inverses (every curve but the polynomial's and the spline's, whose roots are
  // searched within tolerances) at a value of the curve give an X of the same value.
  void ExpectTheInverseLeadsBack(double x) {
    if (state.CurveCode == 2 || state.CurveCode == 100) return;
    double y = 0;
    if (!CurveValue(state, y, x)) return;
    double x1 = 0, x2 = 0, x3 = 0;
    int count = 0;
    if (!CurveInverse(state, x1, x2, x3, count, y)) return;
    double again = NAN;
    ASSERT_TRUE(CurveValue(state, again, x1)) << "code " << state.CurveCode << " x " << x1;
    EXPECT_NEAR(again, y, 1e-6 * std::max(1.0, std::fabs(y)))
        << "code " << state.CurveCode << " x " << x << " back from " << x1;
  }

  // A computation whose fault flags tell its failures must not take flags raised before it for
  // its own.
  void ExpectRaisedFlagsChangeNothing(double x) {
    double y = 0, yWithFlags = 0;
    const bool valued = CurveValue(state, y, x);
    double x1 = 0, x2 = 0, x3 = 0, x1WithFlags = 0;
    int count = 0;
    const bool inverted = CurveInverse(state, x1, x2, x3, count, x);
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(CurveValue(state, yWithFlags, x), valued);
    EXPECT_EQ(yWithFlags, y);
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(CurveInverse(state, x1WithFlags, x2, x3, count, x), inverted);
    EXPECT_EQ(x1WithFlags, x1);
    numeric::ClearFaultFlags();
  }

  void ExpectRaisedFlagsChangeNothing(const ListRow& row) {
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(ComputeListEntry(state, row.entry).result, row.result);
    numeric::ClearFaultFlags();
  }

  std::mt19937 rng{20240611};
  AppState state;
  RecordingMessageBoxes boxes;
};

// The logistic curves by the test's own formulas: the five-parameter one and, with n = 1, the
// four-parameter one; and their residual sum of squares over the points of a state.
double FivePl(double x, const TVector& p) {
  return p[3] + (p[0] - p[3]) / std::pow(1 + std::pow(x / p[2], p[1]), p.size() > 4 ? p[4] : 1.0);
}

double SumOfSquares(const AppState& state) {
  double sum = 0;
  for (int k = 1; k <= state.PointCount; ++k) {
    const double r = state.DataY[k] - FivePl(state.DataX[k], state.Params);
    sum += r * r;
  }
  return sum;
}

bool AllFinite(const TVector& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The catalogue's five-parameter fit alone, as the fit driver runs it: true when it converges
// without an arithmetic fault.
bool PlainFivePlFits(AppState data) {
  catalogue::SelectModel(14, CurveModelOptions(14, data.Inputs));
  TVector params(5), bMin(5, -kParamBound), bMax(5, kParamBound);
  TMatrix v(5, TVector(5));
  numeric::ClearFaultFlags();
  try {
    const int result =
        catalogue::FitSelectedModel(data.DataX, data.DataY, data.PointCount, true, kMaxIterations,
                                    kFitTolerance, params, bMin, bMax, v);
    const bool fits = result >= -1 && !numeric::FaultFlagsRaised();
    numeric::ClearFaultFlags();
    return fits;
  } catch (const numeric::ArithmeticFault&) {
    return false;
  }
}

// The residual sum of squares of the four-parameter fit of the same points; infinite when it
// faults.
double FourPlSumOfSquares(AppState data, MessageBoxes& boxes) {
  data.CurveCode = 13;
  data.Inputs.CurveItem = 5;
  try {
    FitCurve(data, boxes);
  } catch (const numeric::ArithmeticFault&) {
    return INFINITY;
  }
  return SumOfSquares(data);
}

bool IsResultText(const QString& text) {
  if (text == NoResultText()) return true;
  for (const QString& part : text.split(QStringLiteral(",  "))) {
    if (part != NoResultText() && !ParseNumber(part)) return false;
  }
  return true;
}

TEST_F(CurveFuzzTest, EveryCurveTypeSurvivesRandomDataAndEntries) {
  int fitted = 0, faulted = 0;
  for (int round = 0; round < 40; ++round) {
    for (const CurveChoice& curve : kCurves) {
      Restart();
      state = AppState{};
      state.CurveCode = curve.code;
      state.Inputs.CurveItem = curve.item;
      state.Inputs.ConstantTerm = std::bernoulli_distribution(0.5)(rng);
      state.Inputs.GeneralForm = std::bernoulli_distribution(0.5)(rng);
      RandomData();
      try {
        if (FitCurve(state, boxes)) ++fitted;
      } catch (const numeric::ArithmeticFault&) {
        ++faulted;
      }
      state.Inputs.XTransform = std::uniform_int_distribution<int>(0, 6)(rng);
      state.Inputs.YTransform = std::uniform_int_distribution<int>(0, 6)(rng);
      state.Inputs.SubtractBackground = std::bernoulli_distribution(0.3)(rng);
      state.Inputs.BackgroundText = QString::number(Value());
      for (View view : {View::XFromY, View::YFromX}) {
        state.ViewMode = view;
        QStringList entries;
        for (int e = 0; e < 6; ++e) entries.append(Entry());
        for (const ListRow& row : AddListEntries(state, entries.join(QLatin1Char(' ')))) {
          EXPECT_TRUE(IsResultText(row.result))
              << "code " << curve.code << " entry " << row.entry.toStdString() << " gave "
              << row.result.toStdString();
          ExpectRaisedFlagsChangeNothing(row);
        }
      }
      for (double x : {-1.0, 0.0, 0.5, 7.0, 1e6}) {
        ExpectTheInverseLeadsBack(x);
        ExpectRaisedFlagsChangeNothing(x);
      }
    }
  }
  // The random sets include good ones and hopeless ones.
  EXPECT_GT(fitted, 0);
  EXPECT_GT(faulted, 0);
}

// Standard curves as a plate gives them. The five-parameter fit from its own estimate ends in
// an arithmetic fault for some; started again from the four-parameter solution some of those
// fit, never worse than the four-parameter curve, and the rest end in the fault message.
TEST_F(CurveFuzzTest, NoisyFiveParameterStandardCurvesFitOrEndInAMessage) {
  int plainFits = 0, fits = 0, faults = 0;  // the catalogue's fit alone; the fit driver's
  for (int curve = 0; curve < 100; ++curve) {
    SCOPED_TRACE(curve);
    Restart();
    state = AppState{};
    state.CurveCode = 14;
    state.Inputs.CurveItem = 6;
    NoisyFivePlCurve();
    const AppState data = state;
    plainFits += PlainFivePlFits(data);
    Restart();
    const double fourPlSum = FourPlSumOfSquares(data, boxes);
    Restart();
    boxes.shown.clear();
    try {
      FitCurve(state, boxes);
    } catch (const numeric::ArithmeticFault&) {
      ++faults;
      continue;
    }
    EXPECT_FALSE(numeric::FaultFlagsRaised());
    EXPECT_EQ(catalogue::HighParamIndex(), 4);
    if (state.FitResult < -1) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].caption.toStdString(), "Info");
      continue;
    }
    ++fits;
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(AllFinite(state.Params));
    if (state.Start != FitStart::Estimate) {
      EXPECT_LE(SumOfSquares(state), fourPlSum * (1 + 1e-9));
    }
  }
  EXPECT_GT(fits, plainFits);
}

}  // namespace
}  // namespace core
