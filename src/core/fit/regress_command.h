// The Regress command: from the table, read the data, fit the curve and show it; from any other
// view, step back (curve -> table, list or report -> curve). Any arithmetic fault while reading,
// fitting or drawing ends the command with one error box.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "catalogue/initial_params.h"
#include "core/app_state.h"
#include "core/message_boxes.h"
#include "core/table/data_table.h"

namespace core {

enum class RegressOutcome {
  SteppedBack,  // not in the table: one view back (curve -> table, list or report -> curve)
  Rejected,     // the table was rejected (its message shown): the window changes nothing
  // No curve: the fit was abandoned after its message (the logit-log line, weights that cannot be
  // formed) or an arithmetic fault ended the reading or the fit; the view stays the table.
  Failed,
  // A curve was fitted, also one that did not converge (the notice shown), and the view is the
  // curve; an arithmetic fault while drawing it was shown too.
  Fitted,
  // The estimate step shows its estimates first (Shift+Alt on the Regress button) and waits for
  // the answer to Question: nothing is shown or drawn yet. The command is run again, from the
  // state and table it started from, with the answer added to those before.
  Asking,
};

struct RegressResult {
  RegressOutcome Outcome = RegressOutcome::SteppedBack;
  QString Message;  // the text of the last message the command showed; empty when it showed none
  std::optional<catalogue::InitialParamsQuestion> Question;  // with Asking

  bool Fitted() const { return Outcome == RegressOutcome::Fitted; }
};

// In the table, reads the table into state, fits the curve (FitCurve) and, once a curve is
// fitted, switches to the curve view, makes both axes automatic again and calls drawCurve,
// which paints the picture (the window passes its DrawCurve; callers without a picture pass
// none). The window then applies ViewMode, and back in the table the grid takes the focus,
// unless the outcome is Rejected. initialParams are the user's answers to the estimate step's
// questions so far (see Asking).
RegressResult RegressCommand(AppState& state,
                             const DataTable& table,
                             MessageBoxes& boxes,
                             const std::function<void()>& drawCurve = {},
                             const catalogue::InitialParamsAnswers& initialParams = {});

// "回归计算时出现运算错误, 可能您的数据不适合此回归模型. "
QString ArithmeticFaultText();

struct ModifierKeys {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

// The mouse going down on the Regress button in the table view sets the window's
// initial-estimate settings (AppState::Estimates) from the keys held: Ctrl widens the upper
// asymptote's margin to 1.0, Alt the lower one, Shift+Alt asks for the initial parameters instead
// (the lower margin then stays 0.05). Keyboard and menu activations do not pass here, so the last
// press stays in force.
void SetInitialEstimateSettings(EstimateSettings& estimates, View view, ModifierKeys keys);

}  // namespace core
