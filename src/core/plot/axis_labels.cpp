#include "core/plot/axis_labels.h"

#include <cmath>
#include <numbers>

#include "core/curve/format_number.h"
#include "core/fault_flags_keeper.h"
#include "core/fit/curve_codes.h"
#include "core/table/transforms.h"

namespace core {
namespace {

QString UntransformedLabel(double value, int transform) {
  if (!std::isfinite(value) || !UndoTransform(value, transform)) return {};
  return FormatNumber(value);
}

}  // namespace

QString XAxisLabel(const AppState& state, double value) {
  if (state.Settings.XShowTransformed) return FormatNumber(value);
  FaultFlagsKeeper keeper;
  if (state.CurveCode == kLogitLogCode) value = std::exp(std::numbers::ln10 * value);  // lg x
  return UntransformedLabel(value, state.Inputs.XTransform);
}

QString YAxisLabel(const AppState& state, double value) {
  if (state.Settings.YShowTransformed) return FormatNumber(value);
  FaultFlagsKeeper keeper;
  if (state.CurveCode == kLogitLogCode) {
    value = state.ZeroDoseMean / (std::exp(-value) + 1);  // ln(p / (1 - p)), p = y / y0
  }
  return UntransformedLabel(value, state.Inputs.YTransform);
}

}  // namespace core
