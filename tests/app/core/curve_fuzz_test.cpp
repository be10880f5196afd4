// Random data sets and random list entries through every curve type: each fit ends with a curve,
// a message or an arithmetic fault, and each entry with a result or "------", never with a crash,
// a hang or a fault flag left behind.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <random>
#include <string>

#include "app/core/curve.h"
#include "app/core/fit_driver.h"
#include "app/core/list_entries.h"
#include "app/core/number_text.h"
#include "fit_test_support.h"
#include "recording_message_boxes.h"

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

  std::mt19937 rng{20240611};
  AppState state;
  RecordingMessageBoxes boxes;
};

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
      for (int view : {2, 3}) {
        state.ViewMode = view;
        QStringList entries;
        for (int e = 0; e < 6; ++e) entries.append(Entry());
        for (const ListRow& row : AddListEntries(state, entries.join(QLatin1Char(' ')))) {
          EXPECT_TRUE(IsResultText(row.result))
              << "code " << curve.code << " entry " << row.entry.toStdString() << " gave "
              << row.result.toStdString();
          EXPECT_FALSE(numeric::FaultFlagsRaised());
        }
      }
      for (double x : {-1.0, 0.0, 0.5, 7.0, 1e6}) {
        double y = 0;
        CurveValue(state, y, x);
        double x1 = 0, x2 = 0, x3 = 0;
        int count = 0;
        CurveInverse(state, x1, x2, x3, count, x);
        EXPECT_FALSE(numeric::FaultFlagsRaised());
      }
    }
  }
  // The random sets include good ones and hopeless ones.
  EXPECT_GT(fitted, 0);
  EXPECT_GT(faulted, 0);
}

}  // namespace
}  // namespace core
