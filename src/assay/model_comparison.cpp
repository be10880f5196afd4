#include "assay/model_comparison.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>

#include "assay/fit_statistics.h"
#include "assay/fitted_curve.h"
#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"
#include "core/fit/fit_driver.h"
#include "core/message_boxes.h"
#include "numeric/arithmetic_fault.h"

namespace assay {

namespace {

constexpr double kPreferenceLevel = 0.05;

class SilentBoxes : public core::MessageBoxes {
 public:
  core::MessageAnswer Show(const core::Message&) override { return core::MessageAnswer::Ok; }
};

double Aicc(double rss, int points, int parameters) {
  const double n = points, k = parameters + 1;
  return n * std::log(rss / n) + 2 * k + 2 * k * (k + 1) / (n - k - 1);
}

std::optional<double> AiccOf(double rss, int points, int parameters) {
  if (points - (parameters + 1) - 1 < 1 || !(rss > 0)) return std::nullopt;
  const double aicc = Aicc(rss, points, parameters);
  return std::isfinite(aicc) ? std::optional(aicc) : std::nullopt;
}

// The weighted residual sum of squares of a converged fit and its number of parameters.
struct Fit {
  double Rss = 0;
  int Points = 0, Parameters = 0;
};

// The sum alone: the parameters' covariance and intervals are not needed here.
std::optional<Fit> Usable(const core::AppState& state) {
  if (state.FitResult < -1) return std::nullopt;
  const FittedCurve curve(state);
  const std::optional<double> rss = WeightedRss(curve);
  const int parameters = static_cast<int>(curve.Parameters().size());
  if (!rss || parameters == 0) return std::nullopt;
  return Fit{*rss, static_cast<int>(state.FitPoints.size()), parameters};
}

}  // namespace

std::optional<core::AppState> FitOtherLogistic(const core::AppState& fitted) {
  const bool four = fitted.CurveCode == core::kFourPlCode;
  if (!four && fitted.CurveCode != core::kFivePlCode) return std::nullopt;
  core::FaultFlagsKeeper flags;
  core::AppState other = fitted;
  other.CurveCode = four ? core::kFivePlCode : core::kFourPlCode;
  // The same starts as the fit it is compared with, but never a prompt for them.
  other.Estimates.AskInitialParams = false;
  SilentBoxes boxes;
  numeric::ClearFaultFlags();
  try {
    if (!core::FitCurve(other, boxes)) return std::nullopt;
    numeric::ThrowIfFaulted();
  } catch (const numeric::ArithmeticFault&) {
    return std::nullopt;
  }
  if (other.FitResult < -1) return std::nullopt;
  return other;
}

std::optional<ModelComparison> CompareLogistics(const core::AppState& one,
                                                const core::AppState& other) {
  const bool oneIsFour = one.CurveCode == core::kFourPlCode;
  const core::AppState& four = oneIsFour ? one : other;
  const core::AppState& five = oneIsFour ? other : one;
  if (four.CurveCode != core::kFourPlCode || five.CurveCode != core::kFivePlCode) {
    return std::nullopt;
  }
  core::FaultFlagsKeeper flags;
  const std::optional<Fit> fit4 = Usable(four), fit5 = Usable(five);
  if (!fit4 || !fit5 || !(fit5->Rss > 0)) return std::nullopt;
  ModelComparison c;
  c.WeightedRss4 = fit4->Rss;
  c.WeightedRss5 = fit5->Rss;
  c.Df4 = fit4->Points - fit4->Parameters;
  c.Df5 = fit5->Points - fit5->Parameters;
  if (c.Df5 < 1 || c.Df4 <= c.Df5) return std::nullopt;
  c.F = ((c.WeightedRss4 - c.WeightedRss5) / (c.Df4 - c.Df5)) / (c.WeightedRss5 / c.Df5);
  if (!std::isfinite(c.F)) return std::nullopt;
  // A 5PL no better than the 4PL (F <= 0) is as far from significant as can be.
  const boost::math::fisher_f_distribution<double> distribution(c.Df4 - c.Df5, c.Df5);
  c.P = c.F > 0 ? boost::math::cdf(boost::math::complement(distribution, c.F)) : 1.0;
  c.Aicc4 = AiccOf(c.WeightedRss4, fit4->Points, fit4->Parameters);
  c.Aicc5 = AiccOf(c.WeightedRss5, fit5->Points, fit5->Parameters);
  if (c.Aicc4 && c.Aicc5) {
    c.DeltaAicc = *c.Aicc4 - *c.Aicc5;
    c.ProbabilityFivePl = 1 / (1 + std::exp(-*c.DeltaAicc / 2));
  }
  c.FivePlPreferred = c.P < kPreferenceLevel;
  return c;
}

std::optional<ModelComparison> CompareModels(const core::AppState& fitted) {
  const std::optional<core::AppState> other = FitOtherLogistic(fitted);
  if (!other) return std::nullopt;
  return CompareLogistics(fitted, *other);
}

}  // namespace assay
