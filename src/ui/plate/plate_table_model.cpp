#include "ui/plate/plate_table_model.h"

#include <QColor>

namespace ui {

namespace {

const QColor kBadBackground(0xff, 0xd0, 0xd0);
const QColor kBadText(0xb0, 0x00, 0x00);

int RowsFor(const workbench::PlateTableSheet& sheet) { return sheet.RowCount() + 1; }

}  // namespace

PlateTableModel::PlateTableModel(workbench::PlateTableSheet& sheet,
                                 const QString& valueCaption,
                                 QObject* parent)
    : QAbstractTableModel(parent),
      m_sheet(sheet),
      m_valueCaption(valueCaption),
      m_rows(RowsFor(sheet)) {}

void PlateTableModel::SetMark(int row, int column, const QString& reason) {
  m_markRow = row;
  m_markColumn = column;
  m_markReason = reason;
  Refresh();
}

void PlateTableModel::Refresh() {
  const int rows = RowsFor(m_sheet);
  if (rows > m_rows) {
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
  } else if (rows < m_rows) {
    beginRemoveRows({}, rows, m_rows - 1);
    m_rows = rows;
    endRemoveRows();
  }
  emit dataChanged(index(0, 0), index(m_rows - 1, workbench::PlateTableSheet::kColumnCount - 1));
}

int PlateTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rows;
}

int PlateTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : workbench::PlateTableSheet::kColumnCount;
}

bool PlateTableModel::IsMarked(const QModelIndex& index) const {
  return index.row() == m_markRow && (m_markColumn < 0 || index.column() == m_markColumn);
}

QVariant PlateTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return m_sheet.Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::BackgroundRole:
      return IsMarked(index) ? QVariant(kBadBackground) : QVariant();
    case Qt::ForegroundRole:
      return IsMarked(index) ? QVariant(kBadText) : QVariant();
    case Qt::ToolTipRole:
      return IsMarked(index) ? QVariant(m_markReason) : QVariant();
    default:
      return {};
  }
}

bool PlateTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  if (value.toString() == m_sheet.Cell(index.row(), index.column())) return true;
  m_sheet.SetCell(index.row(), index.column(), value.toString());
  Refresh();
  emit CellEdited(index.row(), index.column());
  return true;
}

QVariant PlateTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return section + 1;
  return section == 0 ? QStringLiteral("名称") : m_valueCaption;
}

Qt::ItemFlags PlateTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace ui
