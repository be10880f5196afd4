#include "cli/background_culprit.h"

#include "core/fit/curve_items.h"
#include "core/fit/fit_weights.h"
#include "core/message_boxes.h"
#include "core/table/data_preparation.h"
#include "numeric/arithmetic_fault.h"

namespace cli {

namespace {

class SilentBoxes : public core::MessageBoxes {
 public:
  core::MessageAnswer Show(const core::Message&) override { return core::MessageAnswer::Ok; }
};

// The table read with the inputs and its weights formed, as the Regress command does before it
// fits.
bool Prepares(const core::CalcInputs& inputs, const core::DataTable& table) {
  core::AppState state;
  state.Inputs = inputs;
  state.CurveCode = core::CurveItems()[inputs.CurveItem].curveCode;
  SilentBoxes boxes;
  try {
    if (!numeric::RunGuarded([&] { return core::ReadDataTable(state, table, boxes); }))
      return false;
    core::TVector weights;
    return !numeric::RunGuarded([&] { return core::FormFitWeights(state, weights); });
  } catch (const numeric::ArithmeticFault&) {
    return false;
  }
}

}  // namespace

bool BackgroundRejects(const core::CalcInputs& inputs, const core::DataTable& table) {
  if (!inputs.SubtractBackground) return false;
  core::CalcInputs without = inputs;
  without.SubtractBackground = false;
  return !Prepares(inputs, table) && Prepares(without, table);
}

QString NamingBackground(const QString& rejection,
                         const core::CalcInputs& inputs,
                         const core::DataTable& table) {
  if (!BackgroundRejects(inputs, table)) return rejection;
  return QStringLiteral("--background %1: ").arg(inputs.BackgroundText) + rejection;
}

}  // namespace cli
