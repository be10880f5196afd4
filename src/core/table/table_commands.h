// The data table's commands as undo steps of its model (DataTableModel::Record), each named for
// the undo menu and the status line the way the table names its cells: "删除行 5", "输入 X5".
// The current cell comes in table coordinates (column 1 X or 2 Y, row 1..127).
#pragma once

#include <QString>

#include "core/table/data_table.h"
#include "core/table/data_table_model.h"

namespace core {

// "X5", "Y12".
QString CellName(int column, int row);
// The step of a cell typed into.
QString TypedCellAction(int column, int row);

void InsertCell(DataTableModel& model, int column, int row);
void DeleteCell(DataTableModel& model, int column, int row);
void InsertRow(DataTableModel& model, int row);
void DeleteRow(DataTableModel& model, int row);
void SwapXY(DataTableModel& model, int column, int row);
// The clear command of the table view: the data and the marks with them.
void ClearTable(DataTableModel& model);
void ToggleExclusion(DataTableModel& model, int row);
// PasteIntoTable at the current row.
void PasteRows(DataTableModel& model, int row, const QString& clipboardText);
// Everything the table holds in place of what it held (a plate's standards), one step.
void ReplaceTable(DataTableModel& model, const DataTable& table, const QString& action);

}  // namespace core
