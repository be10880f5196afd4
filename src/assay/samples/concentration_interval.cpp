#include "assay/samples/concentration_interval.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assay/samples/concentration_solution.h"
#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"

namespace assay {

namespace {

// The weight of a well at the mean response, formed from the values the fit's weights come
// from: the response after the background and the Y transform, or the dose (before the
// logit-log line's logarithm).
std::optional<double> WeightAt(const core::AppState& fitted, const Solution& reading) {
  const core::Weighting weighting = fitted.Inputs.Weight;
  if (!core::WeightsFromX(weighting)) return core::PointWeight(weighting, 0, reading.PreparedY);
  const double dose = fitted.CurveCode == core::kLogitLogCode
                          ? std::exp(std::numbers::ln10 * reading.FitX)
                          : reading.FitX;
  return core::PointWeight(weighting, dose, 0);
}

double Quadratic(const std::vector<double>& g, const std::vector<std::vector<double>>& m) {
  double sum = 0;
  for (std::size_t k = 0; k < g.size(); ++k) {
    for (std::size_t l = 0; l < g.size(); ++l) sum += g[k] * m[k][l] * g[l];
  }
  return sum;
}

ConcentrationInterval Absent(IntervalAbsence why) { return {std::nullopt, why}; }

}  // namespace

ConcentrationInterval ConcentrationConfidence(const FittedCurve& curve,
                                              const FitStatistics& stats,
                                              const Solution& reading,
                                              int wells) {
  core::FaultFlagsKeeper keeper;
  const core::AppState& fitted = curve.State();
  if (curve.Parameters().empty()) return Absent(IntervalAbsence::NoParameters);
  if (stats.Covariance.empty()) return Absent(IntervalAbsence::NoStatistics);
  if (reading.Status != SolutionStatus::Solved) return Absent(IntervalAbsence::NoSolution);
  const XRange range = StandardsRange(fitted);
  const double x = reading.FitX;
  if (x < range.Low || x > range.High) return Absent(IntervalAbsence::OutsideStandards);
  const std::optional<double> w = WeightAt(fitted, reading);
  if (!w) return Absent(IntervalAbsence::NoWeight);
  const std::optional<std::vector<double>> g = curve.ParameterGradient(x);
  const std::optional<double> slope = curve.Slope(x);
  if (!g || !slope || *slope == 0) return Absent(IntervalAbsence::FlatCurve);

  const double s2 = *stats.ResidualStandardError * *stats.ResidualStandardError;
  const double variance = (Quadratic(*g, stats.Covariance) + s2 / (wells * *w)) / (*slope * *slope);
  const double half = *stats.TQuantile * std::sqrt(variance);
  const std::optional<double> low = ConcentrationOf(fitted, x - half);
  const std::optional<double> high = ConcentrationOf(fitted, x + half);
  if (!low || !high || !std::isfinite(half)) return Absent(IntervalAbsence::OutsideTransform);
  // A decreasing X transform (the reciprocal) turns the ends round.
  return {Interval{std::min(*low, *high), std::max(*low, *high)}, IntervalAbsence::None};
}

}  // namespace assay
