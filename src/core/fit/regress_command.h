// The Regress command: from the table, read the data, fit the curve and show it; from any other
// view, step back (curve -> table, list or report -> curve). Any arithmetic fault while reading,
// fitting or drawing ends the command with one error box.
#pragma once

#include <QString>
#include <functional>

#include "core/app_state.h"
#include "core/message_boxes.h"
#include "core/table/data_table.h"

namespace core {

enum class RegressOutcome {
  Rejected,    // the table was rejected (its message shown): the window changes nothing
  UpdateView,  // the window applies ViewMode; back in the table, the grid takes the focus
};

// drawCurve paints the curve view once a curve is fitted (the window passes its DrawCurve;
// tests without a picture may pass none).
RegressOutcome RegressCommand(AppState& state,
                              const DataTable& table,
                              MessageBoxes& boxes,
                              const std::function<void()>& drawCurve = {});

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
void SetInitialEstimateSettings(EstimateSettings& estimates, int viewMode, ModifierKeys keys);

}  // namespace core
