#include "core/table/data_preparation.h"

#include <cmath>
#include <optional>

#include "core/table/number_text.h"
#include "core/table/transforms.h"
#include "numeric/arithmetic_fault.h"

namespace core {

namespace {

// Why the reading of a table stopped.
struct Rejection {
  QString text;
};

std::optional<double> ReadCell(const DataTable& table, int column, int row) {
  return ParseNumber(TrimmedBlanks(table.Cell(column, row)));
}

// Reads row `row` into point k; the first failure, if any, as its message text.
std::optional<Rejection> ReadRow(
    AppState& state, const DataTable& table, int row, int k, double background) {
  const std::optional<double> x = ReadCell(table, DataTable::kXColumn, row);
  if (!x) return Rejection{NumberFormatText(u'X', row)};
  state.DataX[k] = *x;
  if (!ApplyTransform(state.DataX[k], state.Inputs.XTransform)) {
    return Rejection{TransformFailedText(u'X', row)};
  }
  const std::optional<double> y = ReadCell(table, DataTable::kYColumn, row);
  if (!y) return Rejection{NumberFormatText(u'Y', row)};
  // An overflow in the subtraction counts as a value that cannot be read. The volatile result
  // keeps the compiler from moving the subtraction past the flag test.
  numeric::ClearFaultFlags();
  const volatile double response = *y - background;
  const bool overflowed = numeric::FaultFlagsRaised() || !std::isfinite(response);
  numeric::ClearFaultFlags();
  if (overflowed) return Rejection{NumberFormatText(u'Y', row)};
  state.DataY[k] = response;
  if (!ApplyTransform(state.DataY[k], state.Inputs.YTransform)) {
    return Rejection{TransformFailedText(u'Y', row)};
  }
  state.EnteredPoints.push_back({row, *x, *y});
  return std::nullopt;
}

}  // namespace

QString TooFewPairsText() { return QStringLiteral("必须有两对以上数据才能进行回归计算."); }

QString NumberFormatText(QChar column, int row) {
  return QStringLiteral("错误: 您输入的不是有效的数字格式 (") + column + QString::number(row) +
         u')';
}

QString TransformFailedText(QChar column, int row) {
  return QStringLiteral("错误: 不能进行函数转换 (") + column + QString::number(row) + u')';
}

QString BackgroundFormatText() { return QStringLiteral("错误: 您输入的不是有效的数字格式 (本底)"); }

bool ReadDataTable(AppState& state, const DataTable& table, MessageBoxes& boxes) {
  state.PointCount = 0;
  state.EnteredPoints.clear();
  const int lastRow = LastUsedRow(table);
  if (lastRow < 2) {
    boxes.Show(ErrorMessage(TooFewPairsText()));
    return false;
  }
  if (!BackgroundReadable(state.Inputs)) {
    boxes.Show(ErrorMessage(BackgroundFormatText()));
    return false;
  }
  numeric::NewVector(state.DataX, lastRow);
  numeric::NewVector(state.DataY, lastRow);
  const double background = BackgroundValue(state.Inputs);
  for (int row = 1; row <= lastRow; ++row) {
    if (table.IsExcluded(row)) continue;
    state.PointCount += 1;
    if (const std::optional<Rejection> rejection =
            ReadRow(state, table, row, state.PointCount, background)) {
      boxes.Show(ErrorMessage(rejection->text));
      return false;
    }
  }
  if (state.PointCount < 2) {
    boxes.Show(ErrorMessage(TooFewPairsText()));
    return false;
  }
  return true;
}

bool BackgroundReadable(const CalcInputs& inputs) {
  return !inputs.SubtractBackground || inputs.BackgroundExact ||
         inputs.BackgroundText == CalcInputs{}.BackgroundText ||
         ParseNumber(TrimBlanks(inputs.BackgroundText)).has_value();
}

double BackgroundValue(const CalcInputs& inputs) {
  if (!inputs.SubtractBackground) return 0;
  if (inputs.BackgroundExact) return *inputs.BackgroundExact;
  return ParseNumber(TrimBlanks(inputs.BackgroundText)).value_or(0);
}

}  // namespace core
