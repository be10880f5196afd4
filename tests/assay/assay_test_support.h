// Shared by the assay tests: a standard curve fitted through the Regress command, exactly as the
// window and the command line fit it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <utility>
#include <vector>

#include "core/bench_table.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"

namespace assay::testing {

using Rows = std::vector<std::pair<QString, QString>>;

// The catalogue and the numeric state back at program start around each test.
using AssayTest = core::testing::FitStateTest;

// Rows from numbers, as typed.
inline Rows RowsOf(const std::vector<std::pair<double, double>>& points) {
  Rows rows;
  for (const auto& [x, y] : points) {
    rows.emplace_back(QString::number(x, 'g', 17), QString::number(y, 'g', 17));
  }
  return rows;
}

// The state after Regress with `inputs` (its CurveItem chooses the curve); ViewMode 1 when a
// curve was fitted.
inline core::AppState Fitted(const Rows& rows, const core::CalcInputs& inputs) {
  core::AppState state;
  state.Inputs = inputs;
  state.CurveCode = core::CurveItems()[inputs.CurveItem].curveCode;
  core::testing::RecordingMessageBoxes boxes;
  core::RegressCommand(state, core::testing::TableOf(rows), boxes);
  EXPECT_EQ(state.ViewMode, core::View::Curve)
      << (boxes.shown.empty() ? "" : boxes.shown[0].text.toStdString());
  return state;
}

inline core::CalcInputs Curve(int item, core::Weighting weighting = core::Weighting::None) {
  core::CalcInputs inputs;
  inputs.CurveItem = item;
  inputs.Weight = weighting;
  return inputs;
}

}  // namespace assay::testing
