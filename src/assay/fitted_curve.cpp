#include "assay/fitted_curve.h"

#include <cmath>

#include "catalogue/model_operations.h"
#include "core/curve/curve.h"
#include "core/curve/curve_params.h"
#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"
#include "numeric/arithmetic_fault.h"

namespace assay {

namespace {

bool ParamsPresent(const core::AppState& fitted, const std::vector<core::ReportParameter>& params) {
  for (const core::ReportParameter& p : params) {
    if (!core::HasParams(fitted, p.Index)) return false;
  }
  return true;
}

// Runs a computation (true where it succeeded) with the fault flags cleared: false where it
// failed or raised a fault flag. The catalogue's derivatives throw where the curve has none (a
// fit can end with the logistic's midpoint at or below 0): that is a failure too. The flags it
// raised are left for the caller's keeper.
template <typename F>
bool RunClean(const F& compute) {
  numeric::ClearFaultFlags();
  try {
    if (!compute()) return false;
  } catch (const numeric::ArithmeticFault&) {
    return false;
  }
  return !numeric::FaultFlagsRaised();
}

// RunClean's answer for a computation that reads no flags and may run twice, with one reading of
// the flags where none is raised: run on the flags as they are, it raised none where none is up
// afterwards. Only where one is up (raised by it, or before it) are they cleared and the
// computation run again, to tell.
template <typename F>
bool RunCleanOnce(const F& compute) {
  try {
    if (!compute()) return false;
  } catch (const numeric::ArithmeticFault&) {
    return false;
  }
  return !numeric::FaultFlagsRaised() || RunClean(compute);
}

// A computation run clean, its result kept only where it succeeded, and the flags as they were.
template <typename T, typename F>
std::optional<T> Guarded(const F& compute) {
  core::FaultFlagsKeeper keeper;
  std::optional<T> result;
  if (!RunClean([&] {
        result = compute();
        return result.has_value();
      })) {
    return std::nullopt;
  }
  return result;
}

bool AllFinite(const std::vector<double>& values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The logistic curve in exponential form, f = b0 + (B1 - b0) t^-n with t = 1 + e^(-B2 x + B3),
// b0 = B0 with the constant term (else 0) and n = B4 in the general form (else 1).
struct LogisticTerms {
  double b0, e, t, n, g;  // g = t^-n
};

LogisticTerms Logistic(const core::AppState& fitted, double x) {
  const numeric::TVector& b = fitted.Params;
  LogisticTerms terms{};
  terms.b0 = core::OptionOn(fitted, 0) ? b[0] : 0.0;
  terms.e = std::exp(-b[2] * x + b[3]);
  terms.t = 1 + terms.e;
  terms.n = core::OptionOn(fitted, 1) ? b[4] : 1.0;
  terms.g = std::pow(terms.t, -terms.n);
  return terms;
}

// dF/dB over B0..B4 of the logistic curve (only the fitted ones are read).
void LogisticGradient(const core::AppState& fitted, double x, numeric::TVector& full) {
  const LogisticTerms l = Logistic(fitted, x);
  const double b1 = fitted.Params[1];
  const double dB3 = (l.b0 - b1) * l.n * l.e * l.g / l.t;
  full = {1 - l.g, l.g, -x * dB3, dB3, -(b1 - l.b0) * l.g * std::log(l.t)};
}

// dF/dB over B0..High into `full`, by code; `y` is f(x) where the caller has it.
void FullGradient(const core::AppState& fitted,
                  double x,
                  std::optional<double> y,
                  int high,
                  numeric::TVector& full) {
  const numeric::TVector& b = fitted.Params;
  switch (fitted.CurveCode) {
    case core::kLineCode:
    case core::kLogitLogCode:
    case core::kPolynomialCode:
      full.assign(1, 1.0);
      while (static_cast<int>(full.size()) <= high) full.push_back(full.back() * x);
      return;
    case core::kLogisticCode:
      LogisticGradient(fitted, x, full);
      return;
    default: {
      // The catalogue's own derivatives, which read nothing but X and B for these models (the
      // exponential's value reads its options, its derivatives do not).
      const catalogue::ModelOperations* model = catalogue::FindModel(fitted.CurveCode);
      full.assign(high + 1, 0.0);
      model->Derivatives(model->Value, x, y ? *y : model->Value(x, b), b, full);
      return;
    }
  }
}

double SlopeAt(const core::AppState& fitted, double x) {
  const numeric::TVector& b = fitted.Params;
  switch (fitted.CurveCode) {
    case core::kLineCode:
    case core::kLogitLogCode:
      return b[1];
    case core::kPolynomialCode: {
      const double quadratic = b[1] + 2 * b[2] * x;
      return core::QuadraticSelected(fitted) ? quadratic : quadratic + 3 * b[3] * x * x;
    }
    case core::kIncreasingExponentialCode:
      return b[1] * b[2] * std::exp(-b[2] * x);
    case core::kHillCode: {
      const double r = std::pow(b[1] / x, b[2]);  // f = B0 / (1 + r), dr/dx = -B2 r / x
      return b[0] * b[2] * r / (x * (1 + r) * (1 + r));
    }
    case core::kLogisticCode: {
      const LogisticTerms l = Logistic(fitted, x);
      return (b[1] - l.b0) * l.n * b[2] * l.e * l.g / l.t;
    }
    case core::kFourPlCode:
    case core::kFivePlCode: {
      // f = D + (A - D) (1 + p)^-n with p = (x / C)^B: f' = -(A - D) n B p (1 + p)^(-n-1) / x.
      const double n = fitted.CurveCode == core::kFivePlCode ? b[4] : 1.0;
      const double p = std::pow(x / b[2], b[1]);
      return -(b[0] - b[3]) * n * b[1] * p * std::pow(1 + p, -n - 1) / x;
    }
    default:
      return NAN;
  }
}

}  // namespace

FittedCurve::FittedCurve(const core::AppState& fitted)
    : m_fitted(fitted), m_parameters(core::ReportParameters(fitted)) {
  if (!ParamsPresent(fitted, m_parameters)) m_parameters.clear();
}

std::optional<double> FittedCurve::Value(double x) const {
  core::FaultFlagsKeeper keeper;
  double y = NAN;
  if (!core::CurveValue(m_fitted, y, x) || !std::isfinite(y)) return std::nullopt;
  return y;
}

bool FittedCurve::UnguardedGradient(double x,
                                    std::optional<double> y,
                                    std::vector<double>& gradient) const {
  FullGradient(m_fitted, x, y, m_parameters.back().Index, gradient);
  return FittedElements(gradient);
}

bool FittedCurve::FittedElements(std::vector<double>& gradient) const {
  // The fitted parameters are a subset of B0..High in order: taken in place.
  for (std::size_t k = 0; k < m_parameters.size(); ++k)
    gradient[k] = gradient[m_parameters[k].Index];
  gradient.resize(m_parameters.size());
  return AllFinite(gradient);
}

std::optional<std::vector<double>> FittedCurve::ParameterGradient(double x) const {
  if (m_parameters.empty()) return std::nullopt;
  return Guarded<std::vector<double>>([&]() -> std::optional<std::vector<double>> {
    std::vector<double> gradient;
    if (!UnguardedGradient(x, std::nullopt, gradient)) return std::nullopt;
    return gradient;
  });
}

bool FittedCurve::ValueAndGradient(double x, Point& point) const {
  if (m_parameters.empty()) return false;
  const int code = m_fitted.CurveCode;
  if (code != core::kFourPlCode && code != core::kFivePlCode) {
    const std::optional<double> y = Value(x);
    std::optional<std::vector<double>> g = ParameterGradient(x);
    if (!y || !g) return false;
    point.Value = *y;
    point.Gradient = std::move(*g);
    return true;
  }
  // The logistics' own unit, as the curve's evaluation reads it: the value and the derivatives
  // in one call.
  const catalogue::ModelOperations* model = catalogue::FindModel(code);
  return RunCleanOnce([&] {
    point.Gradient.assign(m_parameters.back().Index + 1, 0.0);
    point.Value = model->ValueAndDerivatives(x, m_fitted.Params, point.Gradient);
    return std::isfinite(point.Value) && FittedElements(point.Gradient);
  });
}

std::optional<double> FittedCurve::Slope(double x) const {
  if (m_parameters.empty()) return std::nullopt;
  return Guarded<double>([&]() -> std::optional<double> {
    const double slope = SlopeAt(m_fitted, x);
    return std::isfinite(slope) ? std::optional<double>(slope) : std::nullopt;
  });
}

}  // namespace assay
