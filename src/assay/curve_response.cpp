#include "assay/curve_response.h"

#include <cmath>

#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"
#include "core/table/data_preparation.h"
#include "core/table/transforms.h"
#include "numeric/arithmetic_fault.h"

namespace assay {

std::optional<double> ResponseAt(const FittedCurve& curve, double concentration) {
  const core::AppState& fitted = curve.State();
  core::FaultFlagsKeeper keeper;
  // Cleared so that the checks below see only faults raised here; the keeper comes first so that
  // it holds the caller's flags.
  numeric::ClearFaultFlags();
  const bool logitLog = fitted.CurveCode == core::kLogitLogCode;
  double x = concentration;
  if (!core::ApplyTransform(x, fitted.Inputs.XTransform)) return std::nullopt;
  if (logitLog) {
    if (!(x > 0)) return std::nullopt;
    x = std::log10(x);
  }
  const std::optional<double> u = curve.Value(x);
  if (!u) return std::nullopt;
  // At u = 0 this gives half of ZeroDoseMean.
  double y = logitLog ? fitted.ZeroDoseMean / (std::exp(-*u) + 1) : *u;
  if (numeric::FaultFlagsRaised() || !core::UndoTransform(y, fitted.Inputs.YTransform)) {
    return std::nullopt;
  }
  y += core::BackgroundValue(fitted.Inputs);
  if (numeric::FaultFlagsRaised() || !std::isfinite(y)) return std::nullopt;
  return y;
}

}  // namespace assay
