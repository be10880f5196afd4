#include "assay/samples/concentration_interval.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assay/samples/concentration_solution.h"
#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"
#include "core/table/transforms.h"
#include "numeric/arithmetic_fault.h"

namespace assay {

namespace {

// The steps out from the solution grow by this factor: small near it, where the end usually is,
// and few up to the far end of the range.
constexpr double kStepGrowth = 1.6;
constexpr int kMaxRefinements = 200;
// An end is found to this share of the standards' range (or of the solution, if larger): far
// below the six digits shown, and a few steps of the refinement only.
constexpr double kRelativeTolerance = 1e-12;

double Quadratic(const std::vector<double>& g, const std::vector<std::vector<double>>& m) {
  double sum = 0;
  for (std::size_t k = 0; k < g.size(); ++k) {
    for (std::size_t l = 0; l < g.size(); ++l) sum += g[k] * m[k][l] * g[l];
  }
  return sum;
}

// The weight of a new response at x, formed as the fit formed the weights of its points: from the
// response after the background and the Y transform (for the logit-log line the response its
// logit stands for), or from the dose (before the logit-log line's logarithm).
std::optional<double> NewResponseWeight(const core::AppState& fitted, double x, double f) {
  const core::Weighting weighting = fitted.Inputs.Weight;
  const bool logitLog = fitted.CurveCode == core::kLogitLogCode;
  if (weighting == core::Weighting::None) return 1.0;
  if (core::WeightsFromX(weighting)) {
    return core::PointWeightInKeeper(weighting, logitLog ? std::exp(std::numbers::ln10 * x) : x, 0);
  }
  return core::PointWeightInKeeper(weighting, 0,
                                   logitLog ? fitted.ZeroDoseMean / (std::exp(-f) + 1) : f);
}

// Evaluated only under the keeper of ConcentrationConfidence, which restores the fault flags that
// the evaluations leave raised.
class Band {
 public:
  Band(const FittedCurve& curve, const FitStatistics& stats, double u, int wells)
      : m_curve(curve), m_stats(stats), m_u(u), m_wells(wells) {}

  // How far the response u lies outside the band at x: |f(x) - u| - half width, negative while
  // the band holds u. Nothing where the curve, its gradient or the weight cannot be formed.
  std::optional<double> Excess(double x) {
    if (!m_curve.ValueAndGradient(x, m_at)) return std::nullopt;
    const std::optional<double> w = NewResponseWeight(m_curve.State(), x, m_at.Value);
    if (!w) return std::nullopt;
    const double s2 = *m_stats.ResidualStandardError * *m_stats.ResidualStandardError;
    const double variance = Quadratic(m_at.Gradient, m_stats.Covariance) + s2 / (m_wells * *w);
    const double excess = std::fabs(m_at.Value - m_u) - *m_stats.TQuantile * std::sqrt(variance);
    if (!std::isfinite(excess)) return std::nullopt;
    return excess;
  }

 private:
  const FittedCurve& m_curve;
  const FitStatistics& m_stats;
  double m_u;
  int m_wells;
  FittedCurve::Point m_at;  // the last evaluation, its storage kept for the next
};

struct EndSearch {
  bool Failed = false;        // the band could not be evaluated on the way
  std::optional<double> End;  // empty: open, the band holds u up to the range's end
};

// Where the search for the ends starts, how it steps out and how finely it ends.
struct Search {
  double From = 0;  // the solution, where the band holds the response
  double FromExcess = 0;
  double Step = 0;       // the first step out
  double Tolerance = 0;  // the width of the final bracket
};

// The root of Excess between `inside` (negative) and `outside` (not negative), to within
// `tolerance`: Illinois' regula falsi, which keeps a bracket and converges fast on a smooth band.
std::optional<double> Refine(
    Band& band, double inside, double dInside, double outside, double dOutside, double tolerance) {
  int kept = 0;  // which end stayed twice in a row: 1 inside, 2 outside
  for (int i = 0; i < kMaxRefinements; ++i) {
    if (std::fabs(outside - inside) <= tolerance) break;
    double x = outside - dOutside * (outside - inside) / (dOutside - dInside);
    if (!(x > std::min(inside, outside) && x < std::max(inside, outside))) {
      x = (inside + outside) / 2;
    }
    const std::optional<double> d = band.Excess(x);
    if (!d) return std::nullopt;
    if (*d >= 0) {
      outside = x;
      dOutside = *d;
      if (kept == 2) dInside /= 2;
      kept = 2;
    } else {
      inside = x;
      dInside = *d;
      if (kept == 1) dOutside /= 2;
      kept = 1;
    }
    if (*d == 0) break;
  }
  return outside;
}

// Out from the solution (where Excess is negative) towards `end`, in growing steps, to the first
// point where the band lets go of u.
EndSearch SearchEnd(Band& band, const Search& search, double end) {
  const double x = search.From;
  const double distance = std::fabs(end - x);
  const double direction = end > x ? 1 : -1;
  double inside = x, dInside = search.FromExcess;
  for (double reach = std::min(search.Step, distance);;
       reach = std::min(reach * kStepGrowth, distance)) {
    const double at = reach >= distance ? end : x + direction * reach;
    const std::optional<double> d = band.Excess(at);
    if (!d) return {true, std::nullopt};
    if (*d >= 0) {
      const std::optional<double> root = Refine(band, inside, dInside, at, *d, search.Tolerance);
      if (!root) return {true, std::nullopt};
      return {false, root};
    }
    if (reach >= distance) return {false, std::nullopt};
    inside = at;
    dInside = *d;
  }
}

ConcentrationInterval Absent(IntervalAbsence why) { return {std::nullopt, why}; }

}  // namespace

XRange NonZeroStandardsRange(const core::AppState& fitted) {
  core::FaultFlagsKeeper keeper;
  std::optional<XRange> range;
  for (const core::EnteredPoint& point : fitted.EnteredPoints) {
    if (point.X == 0) continue;
    double x = point.X;
    numeric::ClearFaultFlags();
    if (!core::ApplyTransform(x, fitted.Inputs.XTransform)) continue;
    if (fitted.CurveCode == core::kLogitLogCode) x = std::log10(x);
    if (numeric::FaultFlagsRaised() || !std::isfinite(x)) continue;
    if (!range) range = XRange{x, x};
    range->Low = std::min(range->Low, x);
    range->High = std::max(range->High, x);
  }
  return range.value_or(StandardsRange(fitted));
}

BandRange BandRangeOf(const core::AppState& fitted) {
  BandRange band{NonZeroStandardsRange(fitted)};
  const std::optional<double> atLow = ConcentrationOf(fitted, band.Range.Low);
  const std::optional<double> atHigh = ConcentrationOf(fitted, band.Range.High);
  band.Reversed = atLow && atHigh && *atLow > *atHigh;
  return band;
}

ConcentrationInterval ConcentrationConfidence(const FittedCurve& curve,
                                              const FitStatistics& stats,
                                              const BandRange& standards,
                                              const Solution& reading,
                                              int wells) {
  core::FaultFlagsKeeper keeper;
  const core::AppState& fitted = curve.State();
  if (curve.Parameters().empty()) return Absent(IntervalAbsence::NoParameters);
  if (stats.Covariance.empty()) return Absent(IntervalAbsence::NoStatistics);
  if (reading.Status != SolutionStatus::Solved) return Absent(IntervalAbsence::NoSolution);
  const double x = reading.FitX;
  Band band(curve, stats, reading.FitY, wells);
  const std::optional<double> dx = band.Excess(x);
  if (!dx) {
    const std::optional<double> f = curve.Value(x);
    const bool weighted = f && NewResponseWeight(fitted, x, *f);
    return Absent(weighted ? IntervalAbsence::BandFault : IntervalAbsence::NoWeight);
  }
  const XRange& range = standards.Range;
  const double width = range.High - range.Low;
  // The first step: half the delta method's half width, where the curve has a slope.
  Search search{x, *dx, width / 64, kRelativeTolerance * std::max(width, std::fabs(x))};
  if (const std::optional<double> slope = curve.Slope(x)) {
    const double half = -*dx / std::fabs(*slope) / 2;
    if (std::isfinite(half) && half > 0) search.Step = half;
  }
  const EndSearch low = x > range.Low ? SearchEnd(band, search, range.Low) : EndSearch{};
  const EndSearch high = x < range.High ? SearchEnd(band, search, range.High) : EndSearch{};
  if (low.Failed || high.Failed) return Absent(IntervalAbsence::BandFault);
  CalibrationInterval interval;
  const auto back = [&](const std::optional<double>& end, std::optional<double>& to) {
    if (!end) return true;
    to = ConcentrationOf(fitted, *end);
    return to.has_value();
  };
  if (!back(low.End, interval.Low) || !back(high.End, interval.High)) {
    return Absent(IntervalAbsence::OutsideTransform);
  }
  if (standards.Reversed) std::swap(interval.Low, interval.High);
  return {interval, IntervalAbsence::None};
}

}  // namespace assay
