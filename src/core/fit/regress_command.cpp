#include "core/fit/regress_command.h"

#include "core/fit/fit_driver.h"
#include "core/table/data_preparation.h"
#include "numeric/arithmetic_fault.h"

namespace core {

namespace {

constexpr double kDefaultMargin = 0.05;
constexpr double kWideMargin = 1.0;

}  // namespace

QString ArithmeticFaultText() {
  return QStringLiteral("回归计算时出现运算错误, 可能您的数据不适合此回归模型. ");
}

RegressOutcome RegressCommand(AppState& state,
                              const DataTable& table,
                              MessageBoxes& boxes,
                              const std::function<void()>& drawCurve) {
  if (state.ViewMode != 0) {
    state.ViewMode = state.ViewMode == 1 ? 0 : 1;
    return RegressOutcome::UpdateView;
  }
  try {
    const bool read = numeric::RunGuarded([&] { return ReadDataTable(state, table, boxes); });
    if (!read) return RegressOutcome::Rejected;
    // FitCurve tests the fault flags at its own points; its message boxes run outside them.
    if (FitCurve(state, boxes)) {
      state.ViewMode = 1;
      // Manual axis ranges last only until the next fit.
      state.Settings.XAutoScale = true;
      state.Settings.YAutoScale = true;
      if (drawCurve) drawCurve();
    }
  } catch (const numeric::ArithmeticFault&) {
    boxes.Show(ErrorMessage(ArithmeticFaultText()));
  }
  return RegressOutcome::UpdateView;
}

void SetInitialEstimateSettings(EstimateSettings& estimates, int viewMode, ModifierKeys keys) {
  if (viewMode != 0) return;
  estimates.UpperMargin = keys.ctrl ? kWideMargin : kDefaultMargin;
  estimates.LowerMargin = keys.alt ? kWideMargin : kDefaultMargin;
  estimates.AskInitialParams = keys.shift && keys.alt;
  if (estimates.AskInitialParams) estimates.LowerMargin = kDefaultMargin;
}

}  // namespace core
