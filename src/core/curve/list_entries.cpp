#include "core/curve/list_entries.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "core/curve/curve.h"
#include "core/curve/curve_params.h"
#include "core/curve/format_number.h"
#include "core/fit/curve_codes.h"
#include "core/table/clipboard_text.h"
#include "core/table/data_preparation.h"
#include "core/table/number_text.h"
#include "core/table/transforms.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"

namespace core {

namespace {

const QString kRootSeparator = QStringLiteral(",  ");

// Tests and clears the fault flags: a fault ends an entry's computation where it happened.
bool Faulted() {
  const bool raised = numeric::FaultFlagsRaised();
  numeric::ClearFaultFlags();
  return raised;
}

// A computed X shown in the user's units: the X transform undone, then formatted.
QString XText(const AppState& state, double x) {
  return UndoTransform(x, state.Inputs.XTransform) ? FormatNumber(x) : NoResultText();
}

QString RootsText(const AppState& state, double x1, double x2, double x3, int count) {
  QString text = XText(state, x1);
  if (QuadraticSelected(state)) {
    if (count != 1) text += kRootSeparator + XText(state, x2);
    return text;
  }
  if (count > 1) text += kRootSeparator + XText(state, x2);
  if (count > 2) text += kRootSeparator + XText(state, x3);
  return text;
}

QString XFromYText(const AppState& state, double response) {
  double y = response - BackgroundValue(state.Inputs);
  if (Faulted() || !ApplyTransform(y, state.Inputs.YTransform)) return NoResultText();
  if (state.CurveCode == kLogitLogCode) {
    const double p = y / state.ZeroDoseMean;
    y = std::log(p / (1 - p));
    if (Faulted()) return NoResultText();
  }
  double x1 = 0, x2 = 0, x3 = 0;
  int count = 0;
  if (!CurveInverse(state, x1, x2, x3, count, y)) return NoResultText();
  if (state.CurveCode == kPolynomialCode) return RootsText(state, x1, x2, x3, count);
  if (state.CurveCode == kLogitLogCode) {
    x1 = std::exp(std::numbers::ln10 * x1);
    if (Faulted()) return NoResultText();
  }
  return XText(state, x1);
}

QString YFromXText(const AppState& state, double concentration) {
  double x = concentration;
  if (!ApplyTransform(x, state.Inputs.XTransform)) return NoResultText();
  if (state.CurveCode == kLogitLogCode) x = numeric::SafeLog10(x);
  double y = 0;
  if (!CurveValue(state, y, x)) return NoResultText();
  if (state.CurveCode == kLogitLogCode) {
    const double e = std::exp(y);
    y = state.ZeroDoseMean * e / (e + 1);
    if (Faulted()) return NoResultText();
  }
  if (!UndoTransform(y, state.Inputs.YTransform)) return NoResultText();
  y += BackgroundValue(state.Inputs);
  return Faulted() ? NoResultText() : FormatNumber(y);
}

// The input list of the current view; none outside the list views.
const QStringList* InputsOfView(const AppState& state) {
  switch (state.ViewMode) {
    case View::XFromY:
      return &state.XFromYInputs;
    case View::YFromX:
      return &state.YFromXInputs;
    default:
      return nullptr;
  }
}

QStringList* InputsOfView(AppState& state) {
  return const_cast<QStringList*>(InputsOfView(std::as_const(state)));
}

}  // namespace

QString NoResultText() { return QStringLiteral("------"); }

ListRow ComputeListEntry(const AppState& state, const QString& entry) {
  ListRow row{entry, NoResultText()};
  const std::optional<double> number = ParseNumber(TrimBlanks(entry));
  if (!number) return row;
  numeric::ClearFaultFlags();
  if (state.ViewMode == View::XFromY) row.result = XFromYText(state, *number);
  if (state.ViewMode == View::YFromX) row.result = YFromXText(state, *number);
  numeric::ClearFaultFlags();
  return row;
}

std::vector<ListRow> AddListEntries(AppState& state, const QString& text) {
  std::vector<ListRow> rows;
  QStringList* inputs = InputsOfView(state);
  if (inputs == nullptr) return rows;
  for (const QString& entry : SplitListEntries(text)) {
    inputs->append(entry);
    rows.push_back(ComputeListEntry(state, entry));
  }
  return rows;
}

std::vector<ListRow> RecomputeListRows(const AppState& state) {
  std::vector<ListRow> rows;
  const QStringList* inputs = InputsOfView(state);
  if (inputs == nullptr) return rows;
  for (const QString& entry : *inputs) rows.push_back(ComputeListEntry(state, entry));
  return rows;
}

void ClearListInputs(AppState& state) {
  if (QStringList* inputs = InputsOfView(state)) inputs->clear();
}

}  // namespace core
