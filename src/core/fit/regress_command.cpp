#include "core/fit/regress_command.h"

#include "core/fit/fit_driver.h"
#include "core/table/data_preparation.h"
#include "numeric/arithmetic_fault.h"

namespace core {

namespace {

constexpr double kDefaultMargin = 0.05;
constexpr double kWideMargin = 1.0;

// The boxes the command shows its messages through, remembering the last text.
class RememberingBoxes : public MessageBoxes {
 public:
  explicit RememberingBoxes(MessageBoxes& shown) : m_shown(shown) {}
  MessageAnswer Show(const Message& message) override {
    LastText = message.text;
    return m_shown.Show(message);
  }

  QString LastText;

 private:
  MessageBoxes& m_shown;
};

// Reads and fits; Fitted once the curve view is set, also when drawing then faults.
RegressOutcome ReadAndFit(AppState& state,
                          const DataTable& table,
                          MessageBoxes& boxes,
                          const std::function<void()>& drawCurve,
                          const catalogue::InitialParamsAnswers& initialParams) {
  // A fault while reading must not carry the note of an earlier fit.
  state.FourPlWithoutFiniteFivePl.clear();
  try {
    const bool read = numeric::RunGuarded([&] { return ReadDataTable(state, table, boxes); });
    if (!read) return RegressOutcome::Rejected;
    // FitCurve tests the fault flags at its own points; its message boxes run outside them.
    if (!FitCurve(state, boxes, initialParams)) return RegressOutcome::Failed;
    state.ViewMode = View::Curve;
    // Manual axis ranges last only until the next fit.
    state.Settings.XAutoScale = true;
    state.Settings.YAutoScale = true;
    if (drawCurve) drawCurve();
  } catch (const numeric::ArithmeticFault&) {
    boxes.Show(ErrorMessage(WithFitNote(ArithmeticFaultText(), state)));
  }
  return state.ViewMode == View::Curve ? RegressOutcome::Fitted : RegressOutcome::Failed;
}

}  // namespace

QString ArithmeticFaultText() {
  return QStringLiteral("回归计算时出现运算错误, 可能您的数据不适合此回归模型. ");
}

RegressResult RegressCommand(AppState& state,
                             const DataTable& table,
                             MessageBoxes& boxes,
                             const std::function<void()>& drawCurve,
                             const catalogue::InitialParamsAnswers& initialParams) {
  if (state.ViewMode != View::Table) {
    state.ViewMode = state.ViewMode == View::Curve ? View::Table : View::Curve;
    return {RegressOutcome::SteppedBack, {}, {}};
  }
  RememberingBoxes remembering(boxes);
  try {
    const RegressOutcome outcome = ReadAndFit(state, table, remembering, drawCurve, initialParams);
    return {outcome, remembering.LastText, {}};
  } catch (const catalogue::InitialParamsWanted& wanted) {
    return {RegressOutcome::Asking, {}, wanted.Question()};
  }
}

void SetInitialEstimateSettings(EstimateSettings& estimates, View view, ModifierKeys keys) {
  if (view != View::Table) return;
  estimates.UpperMargin = keys.ctrl ? kWideMargin : kDefaultMargin;
  estimates.LowerMargin = keys.alt ? kWideMargin : kDefaultMargin;
  estimates.AskInitialParams = keys.shift && keys.alt;
  if (estimates.AskInitialParams) estimates.LowerMargin = kDefaultMargin;
}

}  // namespace core
