#include "core/table/data_table_model.h"

#include "core/plot/tcolor.h"
#include "core/table/cell_appearance.h"
#include "core/table/table_commands.h"

namespace core {

DataTableModel::DataTableModel(const Preferences& settings, QObject* parent)
    : QAbstractTableModel(parent), m_settings(settings) {
  m_history.setUndoLimit(kUndoSteps);
}

void DataTableModel::RefreshDisplay() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QModelIndex DataTableModel::IndexOf(int tableColumn, int tableRow) const {
  return index(tableRow - 1, tableColumn - 1);
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : DataTable::kLastRow;
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : DataTable::kColumnCount - 1;
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const QString& text = m_table.Cell(TableColumn(index), TableRow(index));
  if (role == Qt::EditRole) return text;
  const CellAppearance look = AppearanceOf(text, m_settings);
  switch (role) {
    case Qt::DisplayRole:
      return look.text;
    case Qt::ForegroundRole:
      if (look.kind == CellKind::Blank) return {};
      return ToQColor(look.color);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (look.alignRight ? Qt::AlignRight : Qt::AlignLeft));
    case kFixedNumberRole:
      if (look.kind != CellKind::Number || !m_settings.FixedDecPoint) return {};
      return look.value;
    default:
      return {};
  }
}

bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int column = TableColumn(index), row = TableRow(index);
  const QString text = value.toString();
  if (text == m_table.Cell(column, row)) return true;
  DataTable before = m_table;
  m_table.SetCell(column, row, text);
  emit dataChanged(index, index);
  PushStep(TypedCellAction(column, row), column, row, std::move(before));
  return true;
}

void DataTableModel::PushStep(const QString& action,
                              int tableColumn,
                              int tableRow,
                              DataTable before) {
  PushSnapshot<DataTable>(m_history, action, std::move(before), m_table,
                          [this, tableColumn, tableRow](const DataTable& table) {
                            Modify([&table](DataTable& held) { held = table; });
                            emit Restored(tableColumn, tableRow);
                          });
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) return m_table.Cell(section + 1, 0);
  return m_table.Cell(0, section + 1);
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace core
