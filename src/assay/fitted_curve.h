// The fitted curve of an application state as the assay statistics need it: its value, its
// derivatives by the parameters and by x, all in the space the fit sees. Everything is read from
// the state passed in, never from the catalogue's process-wide selection or options, so that
// several plates can be evaluated at once. A fault (overflow, a logarithm of a non-positive
// number, …) is an empty result; the fault flags are left as they were.
#pragma once

#include <optional>
#include <vector>

#include "core/app_state.h"
#include "core/report/report_curve_texts.h"

namespace assay {

class FittedCurve {
 public:
  // Keeps a reference to the state, which must outlive the object.
  explicit FittedCurve(const core::AppState& fitted);

  const core::AppState& State() const { return m_fitted; }

  // The fitted parameters, named and ordered as the report lists them; none for the spline or a
  // state without a fitted curve (parameters missing for its code).
  const std::vector<core::ReportParameter>& Parameters() const { return m_parameters; }

  // f(x): the curve the window draws.
  std::optional<double> Value(double x) const;

  // dF/dB at x over the fitted parameters, in Parameters() order: the models' analytic
  // derivatives.
  std::optional<std::vector<double>> ParameterGradient(double x) const;

  // f(x) and dF/dB at x in one evaluation into `point`, whose gradient keeps its storage from
  // call to call: the calibration band evaluates both at many points, and each reading of the
  // fault flags costs more than the curve. False where the curve or its gradient cannot be
  // formed, is not finite or raises a fault flag; the flags are not restored: the caller keeps
  // them (one FaultFlagsKeeper around all its evaluations). For the logistics the flags are read
  // once, after the evaluation, where none is up: only where one is does the evaluation run
  // again on cleared flags.
  struct Point {
    double Value = 0;
    std::vector<double> Gradient;
  };
  bool ValueAndGradient(double x, Point& point) const;

  // dF/dx at x; nothing for the spline.
  std::optional<double> Slope(double x) const;

 private:
  // dF/dB into `gradient` without the guard of the fault flags (the caller's); `y`, f(x) where
  // the caller has it, for the catalogue's derivatives. False where an element is not finite.
  bool UnguardedGradient(double x, std::optional<double> y, std::vector<double>& gradient) const;
  // dF/dB over B0..High reduced to the fitted parameters, in place; false where one is not
  // finite.
  bool FittedElements(std::vector<double>& gradient) const;

  const core::AppState& m_fitted;
  std::vector<core::ReportParameter> m_parameters;
};

}  // namespace assay
