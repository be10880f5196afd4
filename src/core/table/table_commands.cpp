#include "core/table/table_commands.h"

#include "core/table/clipboard_text.h"

namespace core {

QString CellName(int column, int row) {
  return (column == DataTable::kXColumn ? QStringLiteral("X") : QStringLiteral("Y")) +
         QString::number(row);
}

QString TypedCellAction(int column, int row) {
  return QStringLiteral("输入 ") + CellName(column, row);
}

void InsertCell(DataTableModel& model, int column, int row) {
  model.Record(QStringLiteral("插入单元格 ") + CellName(column, row), column, row,
               [column, row](DataTable& table) { table.InsertCell(column, row); });
}

void DeleteCell(DataTableModel& model, int column, int row) {
  model.Record(QStringLiteral("删除单元格 ") + CellName(column, row), column, row,
               [column, row](DataTable& table) { table.DeleteCell(column, row); });
}

void InsertRow(DataTableModel& model, int row) {
  model.Record(QStringLiteral("插入行 %1").arg(row), DataTable::kXColumn, row,
               [row](DataTable& table) { table.InsertRow(row); });
}

void DeleteRow(DataTableModel& model, int row) {
  model.Record(QStringLiteral("删除行 %1").arg(row), DataTable::kXColumn, row,
               [row](DataTable& table) { table.DeleteRow(row); });
}

void SwapXY(DataTableModel& model, int column, int row) {
  model.Record(QStringLiteral("交换XY列"), column, row, [](DataTable& table) { table.SwapXY(); });
}

void ClearTable(DataTableModel& model) {
  model.Record(QStringLiteral("清空数据表"), DataTable::kXColumn, 1,
               [](DataTable& table) { table.ClearData(); });
}

void ToggleExclusion(DataTableModel& model, int row) {
  const QString action = (model.Table().IsExcluded(row) ? QStringLiteral("恢复第 %1 行")
                                                        : QStringLiteral("排除第 %1 行"))
                             .arg(row);
  model.Record(action, DataTable::kXColumn, row,
               [row](DataTable& table) { table.ToggleExclusion(row); });
}

void PasteRows(DataTableModel& model, int row, const QString& clipboardText) {
  const int lines = static_cast<int>(TablePasteLines(clipboardText).size());
  model.Record(
      QStringLiteral("粘贴 %1 行").arg(lines), DataTable::kXColumn, row,
      [row, &clipboardText](DataTable& table) { PasteIntoTable(table, row, clipboardText); });
}

void ReplaceTable(DataTableModel& model, const DataTable& table, const QString& action) {
  model.Record(action, DataTable::kXColumn, 1, [&table](DataTable& held) { held = table; });
}

}  // namespace core
