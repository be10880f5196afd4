#include "assay/fit_statistics.h"

#include <cmath>

#include "assay/assay_settings.h"
#include "assay/student_t.h"
#include "core/fault_flags_keeper.h"
#include "numeric/linear_solvers.h"

namespace assay {

namespace {

using Matrix = std::vector<std::vector<double>>;

// J^T W J over the fit's points; nothing when a derivative cannot be evaluated.
std::optional<Matrix> NormalMatrix(const FittedCurve& curve) {
  const std::size_t p = curve.Parameters().size();
  Matrix h(p, std::vector<double>(p, 0.0));
  for (const core::FitPoint& point : curve.State().FitPoints) {
    const std::optional<std::vector<double>> j = curve.ParameterGradient(point.X);
    if (!j) return std::nullopt;
    for (std::size_t k = 0; k < p; ++k) {
      for (std::size_t l = 0; l < p; ++l) h[k][l] += point.Weight * (*j)[k] * (*j)[l];
    }
  }
  return h;
}

// H^-1 for a symmetric positive definite H. Scaled to a unit diagonal first, so that the
// solver's absolute pivot threshold becomes a relative one whatever the parameters' units.
std::optional<Matrix> InverseOf(const Matrix& h) {
  const int p = static_cast<int>(h.size());
  std::vector<double> scale(p);
  for (int k = 0; k < p; ++k) {
    // A zero here means the parameter moves the curve at no weighted point, so it has no scale.
    // Written as !(> 0), the test also catches a NaN.
    if (!(h[k][k] > 0) || !std::isfinite(h[k][k])) return std::nullopt;
    scale[k] = 1 / std::sqrt(h[k][k]);
  }
  numeric::TMatrix scaled, inverse;
  numeric::TVector right, solution;
  numeric::NewMatrix(scaled, p - 1, p - 1);
  numeric::NewMatrix(inverse, p - 1, p - 1);
  numeric::NewVector(right, p - 1);
  numeric::NewVector(solution, p - 1);
  for (int k = 0; k < p; ++k) {
    for (int l = 0; l < p; ++l) scaled[k][l] = scale[k] * h[k][l] * scale[l];
  }
  double determinant = 0;
  if (numeric::GaussJordanSolve(scaled, right, 0, p - 1, inverse, solution, determinant) != 0) {
    return std::nullopt;
  }
  Matrix v(p, std::vector<double>(p));
  for (int k = 0; k < p; ++k) {
    for (int l = 0; l < p; ++l) {
      // Undoes the scaling: inverse is (S H S)^-1 with S = diag(scale), so H^-1 = S inverse S. For
      // a single H = 4, scale is 0.5, the scaled element 1 and V 0.25.
      v[k][l] = scale[k] * inverse[k][l] * scale[l];
      if (!std::isfinite(v[k][l])) return std::nullopt;
    }
  }
  return v;
}

// Needs stats.TQuantile and one stats.Parameters entry per row of v beforehand.
void AddUncertainty(FitStatistics& stats, const Matrix& v, double variance) {
  stats.Covariance = v;
  for (std::size_t k = 0; k < v.size(); ++k) {
    for (double& element : stats.Covariance[k]) element *= variance;
    ParameterEstimate& estimate = stats.Parameters[k];
    const double se = std::sqrt(stats.Covariance[k][k]);
    // A negative or overflowing variance leaves this parameter without an error and interval; the
    // others keep theirs.
    if (!std::isfinite(se)) continue;
    estimate.StandardError = se;
    estimate.Confidence =
        Interval{estimate.Value - *stats.TQuantile * se, estimate.Value + *stats.TQuantile * se};
  }
}

}  // namespace

// One point without a curve value voids the sum, as a partial one would understate the variance.
std::optional<double> WeightedRss(const FittedCurve& curve) {
  double sum = 0;
  for (const core::FitPoint& point : curve.State().FitPoints) {
    const std::optional<double> f = curve.Value(point.X);
    if (!f) return std::nullopt;
    sum += point.Weight * (point.Y - *f) * (point.Y - *f);
  }
  if (!std::isfinite(sum)) return std::nullopt;
  return sum;
}

FitStatistics ComputeFitStatistics(const FittedCurve& curve) {
  core::FaultFlagsKeeper keeper;
  FitStatistics stats;
  const core::AppState& fitted = curve.State();
  stats.PointCount = static_cast<int>(fitted.FitPoints.size());
  stats.ParameterCount = static_cast<int>(curve.Parameters().size());
  for (const core::ReportParameter& p : curve.Parameters()) {
    stats.Parameters.push_back({p.Name, p.Index, fitted.Params[p.Index], {}, {}});
  }
  // Computed before the early returns, so a curve without parameters can still report it.
  stats.WeightedRss = WeightedRss(curve);
  if (stats.ParameterCount == 0) {
    stats.Absence = StatisticsAbsence::NoParameters;
    return stats;
  }
  // The variance is divided by this: 4 points for 4 parameters give 0 and stop here, 5 points give
  // 1.
  const int dof = stats.PointCount - stats.ParameterCount;
  if (dof < 1) {
    stats.Absence = StatisticsAbsence::TooFewPoints;
    return stats;
  }
  const std::optional<Matrix> h = NormalMatrix(curve);
  if (!stats.WeightedRss || !h) {
    stats.Absence = StatisticsAbsence::CurveFault;
    return stats;
  }
  const std::optional<Matrix> v = InverseOf(*h);
  if (!v) {
    stats.Absence = StatisticsAbsence::Singular;
    return stats;
  }
  const double variance = *stats.WeightedRss / dof;
  stats.DegreesOfFreedom = dof;
  stats.ResidualStandardError = std::sqrt(variance);
  stats.TQuantile = StudentTQuantile(kConfidenceQuantile, dof);
  AddUncertainty(stats, *v, variance);
  return stats;
}

}  // namespace assay
