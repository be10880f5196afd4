#include "app/core/regress_command.h"

#include "app/core/data_preparation.h"
#include "numeric/arithmetic_fault.h"

namespace core {

namespace {

constexpr double kDefaultMargin = 0.05;
constexpr double kWideMargin = 1.0;

}  // namespace

QString ArithmeticFaultText() {
  return QStringLiteral("回归计算时出现运算错误, 可能您的数据不适合此回归模型. ");
}

RegressOutcome RegressCommand(AppState& state, const DataTable& table, MessageBoxes& boxes) {
  if (state.ViewMode != 0) {
    state.ViewMode = state.ViewMode == 1 ? 0 : 1;
    return RegressOutcome::UpdateView;
  }
  try {
    const bool read = numeric::RunGuarded([&] { return ReadDataTable(state, table, boxes); });
    if (!read) return RegressOutcome::Rejected;
    // Next: FitCurve; unless it abandons the fit, ViewMode := 1, both axes back to automatic
    // scaling and DrawCurve, each under the same guard so that a fault keeps the view it had.
  } catch (const numeric::ArithmeticFault&) {
    boxes.Show(ErrorMessage(ArithmeticFaultText()));
  }
  return RegressOutcome::UpdateView;
}

void SetInitialEstimateSettings(catalogue::ModelsState& models, int viewMode, ModifierKeys keys) {
  if (viewMode != 0) return;
  models.UpperMargin = keys.ctrl ? kWideMargin : kDefaultMargin;
  models.LowerMargin = keys.alt ? kWideMargin : kDefaultMargin;
  models.AskInitialParams = keys.shift && keys.alt;
  // Alt has just raised the lower margin to 1.0; with Shift held too it returns to 0.05.
  if (models.AskInitialParams) models.LowerMargin = kDefaultMargin;
}

}  // namespace core
