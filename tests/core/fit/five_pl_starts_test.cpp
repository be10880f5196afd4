// The five-parameter logistic from its three starts (the estimate, the 4PL solution and its
// mirror), as the fit driver runs it: on generated ELISA-like standard curves it reaches the
// minimum that a brute-force many-start search finds, and it never calls an unusable curve
// converged. The search is the test's own: a grid of starts over both branches of the asymmetry
// and n from 0.2 to 5, each fitted with the project's minimiser to a tight tolerance.
#include "core/fit/five_pl_starts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue/weighted_model_fit.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/fit_driver.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"

namespace core {
namespace {

using testing::FitStateTest;
using testing::RecordingMessageBoxes;

// A standard curve as a lab would run it: 7 to 9 levels of a 2- or 3-fold dilution series in
// duplicate or triplicate, responses with 2 to 6 % proportional noise read to four decimals, an
// asymmetric true curve whose transition the standards cover.
struct Plate {
  std::vector<double> X, Y;
  Weighting Weight = Weighting::None;
};

// Uniform in (0, 1) and standard normal deviates from the generator's raw output, so that the
// plates are the same with every standard library.
class Deviates {
 public:
  explicit Deviates(uint32_t seed) : m_engine(seed) {}
  double Uniform() { return (static_cast<double>(m_engine()) + 0.5) / 4294967296.0; }
  double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
  double Normal() {
    return std::sqrt(-2 * std::log(Uniform())) * std::cos(6.283185307179586 * Uniform());
  }

 private:
  std::mt19937 m_engine;
};

double FivePl(double x, const double* p) {
  return p[3] + (p[0] - p[3]) / std::pow(1 + std::pow(x / p[2], p[1]), p[4]);
}

Plate GeneratedPlate(Deviates& d, Weighting weight) {
  const int levels = 7 + static_cast<int>(d.Uniform() * 3);
  const double fold = d.Uniform() < 0.5 ? 2 : 3;
  const int replicates = d.Uniform() < 0.5 ? 2 : 3;
  const double noise = d.Uniform(0.02, 0.06);
  const double top = 1000 * std::pow(10, d.Uniform(-1, 1));
  const double bottom = top / std::pow(fold, levels - 1);
  const double low = d.Uniform(0.03, 0.18), high = d.Uniform(1.5, 3.5);
  const bool rising = d.Uniform() < 0.7;  // a sandwich assay; otherwise a competitive one
  // Slope, asymmetry and midpoint such that the standards see most of the transition.
  double p[5] = {rising ? low : high, 0, 0, rising ? high : low, 0};
  do {
    p[1] = d.Uniform(0.7, 2.2);
    p[4] = std::exp(d.Uniform(-1, 1) * std::log(4.0));
    p[2] = bottom * std::pow(top / bottom, d.Uniform(0.25, 0.75));
  } while (std::fabs(FivePl(top, p) - FivePl(bottom, p)) < 0.7 * std::fabs(p[3] - p[0]));
  Plate plate;
  plate.Weight = weight;
  for (int l = 0; l < levels; ++l) {
    const double x = top / std::pow(fold, l);
    for (int r = 0; r < replicates; ++r) {
      plate.X.push_back(x);
      plate.Y.push_back(std::round(FivePl(x, p) * (1 + noise * d.Normal()) * 1e4) / 1e4);
    }
  }
  return plate;
}

double WeightOf(Weighting weight, double y) {
  return weight == Weighting::None ? 1 : weight == Weighting::InverseY ? 1 / y : 1 / (y * y);
}

// The plate's (weighted) sum of squares at p, worked out here.
double SumOfSquares(const Plate& plate, const TVector& p) {
  double sum = 0;
  for (std::size_t i = 0; i < plate.X.size(); ++i) {
    const double r = plate.Y[i] - FivePl(plate.X[i], p.data());
    sum += WeightOf(plate.Weight, plate.Y[i]) * r * r;
  }
  return sum;
}

// A curve the report and the samples can use: finite parameters, positive midpoint and
// asymmetry, a finite curve at every standard.
bool Usable(const Plate& plate, const TVector& p) {
  if (p.size() < 5 || !(p[2] > 0) || !(p[4] > 0)) return false;
  for (double v : p) {
    if (!std::isfinite(v)) return false;
  }
  return std::isfinite(SumOfSquares(plate, p));
}

// The plate's replicates as one point per level with the sum of their weights: the same minimum
// at a fraction of the cost.
struct LevelPoints {
  TVector X{0.0}, Y{0.0}, W{0.0};
};

LevelPoints Levels(const Plate& plate) {
  LevelPoints levels;
  for (std::size_t i = 0; i < plate.X.size(); ++i) {
    const double w = WeightOf(plate.Weight, plate.Y[i]);
    if (levels.X.back() != plate.X[i]) {
      levels.X.push_back(plate.X[i]);
      levels.Y.push_back(0);
      levels.W.push_back(0);
    }
    levels.Y.back() += w * plate.Y[i];
    levels.W.back() += w;
  }
  for (std::size_t k = 1; k < levels.X.size(); ++k) levels.Y[k] /= levels.W[k];
  return levels;
}

// The lowest sum of squares of a usable curve that the minimiser, from a grid of starts over both
// branches, reaches and stays at to a tight tolerance; infinite when no start reaches one.
double BruteForceMinimum(const Plate& plate) {
  LevelPoints levels = Levels(plate);
  const int n = static_cast<int>(levels.X.size()) - 1;
  const double first = levels.Y[1], last = levels.Y[n];  // at the top and the bottom standard
  const double xLow = levels.X[n], xHigh = levels.X[1];
  const TVector bMin(5, -kParamBound), bMax(5, kParamBound);
  TMatrix v;
  numeric::NewMatrix(v, 4, 4);
  double best = INFINITY;
  catalogue::SelectModel(kFivePlCode, TVector(5, 0.0));
  for (int branch = 0; branch < 2; ++branch) {
    for (double position : {1.0 / 3, 2.0 / 3}) {
      for (double asymmetry : {0.2, 0.45, 1.0, 2.2, 5.0}) {
        const double c = xLow * std::pow(xHigh / xLow, position);
        // A is the response towards X = 0 when B > 0; the mirror swaps A and D and negates B.
        TVector p = branch == 0 ? TVector{last, 1, c, first, asymmetry}
                                : TVector{first, -1, c, last, asymmetry};
        numeric::ClearFaultFlags();
        int code = -3;
        try {
          code = catalogue::FitSelectedModelWeighted(levels.X, levels.Y, levels.W, n, false, 400,
                                                     1e-10, p, bMin, bMax, v);
        } catch (const numeric::ArithmeticFault&) {
          continue;
        }
        const bool faulted = numeric::FaultFlagsRaised();
        numeric::ClearFaultFlags();
        if (faulted || code < -1 || !Usable(plate, p)) continue;
        best = std::min(best, SumOfSquares(plate, p));
      }
    }
  }
  return best;
}

class FivePlStartsTest : public FitStateTest {
 public:
  // The sum of squares of the program's 4PL fit of the plate (as a 5PL curve with n = 1).
  double FourPlSumOfSquares(const Plate& plate) {
    Fit(plate, kFourPlCode, 5);
    if (!Converged(state.FitResult)) return INFINITY;
    return SumOfSquares(plate,
                        {state.Params[0], state.Params[1], state.Params[2], state.Params[3], 1.0});
  }

 protected:
  // The curve as the Regress command fits it (the 5PL unless said otherwise): false after a fault
  // or a message that abandons it.
  bool Fit(const Plate& plate, int code = kFivePlCode, int item = 6) {
    state = AppState{};
    boxes.shown.clear();
    state.CurveCode = code;
    state.Inputs.CurveItem = item;
    state.Inputs.Weight = plate.Weight;
    numeric::NewVector(state.DataX, static_cast<int>(plate.X.size()));
    numeric::NewVector(state.DataY, static_cast<int>(plate.X.size()));
    state.PointCount = static_cast<int>(plate.X.size());
    for (int i = 1; i <= state.PointCount; ++i) {
      state.DataX[i] = plate.X[i - 1];
      state.DataY[i] = plate.Y[i - 1];
    }
    try {
      return FitCurve(state, boxes);
    } catch (const numeric::ArithmeticFault&) {
      numeric::ClearFaultFlags();
      return false;
    }
  }

  AppState state;
  RecordingMessageBoxes boxes;
};

// Where the search finds no finite minimum as low as the 4PL curve (which the 5PL holds, n = 1),
// the fit is either a usable curve at least as low, or no converged curve at all.
TEST_F(FivePlStartsTest, GeneratedStandardCurvesReachTheManyStartMinimum) {
  Deviates d(20240611u);
  const Weighting weights[] = {Weighting::None, Weighting::InverseY, Weighting::InverseY2};
  constexpr int kPlates = 100;
  int withMinimum = 0, reached = 0, convergedUnusable = 0;
  for (int k = 0; k < kPlates; ++k) {
    const Plate plate = GeneratedPlate(d, weights[k % 3]);
    SCOPED_TRACE("plate " + std::to_string(k));
    const double fourPl = FourPlSumOfSquares(plate);
    const bool converged = Fit(plate) && Converged(state.FitResult);
    const bool usable = converged && Usable(plate, state.Params);
    convergedUnusable += converged && !usable;
    const double ours = usable ? SumOfSquares(plate, state.Params) : INFINITY;
    const double minimum = BruteForceMinimum(plate);
    if (!(minimum <= fourPl * (1 + 1e-9))) {
      EXPECT_TRUE(!converged || ours <= fourPl * (1 + 1e-9))
          << ours << " above the 4PL's " << fourPl;
      continue;
    }
    ++withMinimum;
    reached += ours <= minimum * (1 + 1e-6);
    EXPECT_LE(ours, minimum * (1 + 1e-6))
        << "result " << state.FitResult << ", start " << FitStartName(state.Start).toStdString();
  }
  EXPECT_EQ(convergedUnusable, 0);
  EXPECT_GE(withMinimum, kPlates * 9 / 10);
  EXPECT_GE(reached, withMinimum * 99 / 100);
}

}  // namespace
}  // namespace core
