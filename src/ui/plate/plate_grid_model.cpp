#include "ui/plate/plate_grid_model.h"

namespace ui {

QColor WellRoleColor(plate::WellRole role) {
  switch (role) {
    case plate::WellRole::Standard:
      return QColor(0xb9, 0xd5, 0xf3);
    case plate::WellRole::Blank:
      return QColor(0xd6, 0xd6, 0xd6);
    case plate::WellRole::Qc:
      return QColor(0xf6, 0xd3, 0x94);
    case plate::WellRole::Unknown:
      return QColor(0xc6, 0xe8, 0xbd);
    case plate::WellRole::Unused:
      break;
  }
  return QColor(Qt::white);
}

PlateGridModel::PlateGridModel(workbench::PlateSheet& sheet, PlateFace face, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet), m_face(face), m_format(sheet.Format()) {}

void PlateGridModel::SetMark(std::optional<plate::Well> well, const QString& reason) {
  m_marked = well;
  m_markReason = reason;
  Refresh();
}

void PlateGridModel::Refresh() {
  if (!(m_format == m_sheet.Format())) {
    beginResetModel();
    m_format = m_sheet.Format();
    endResetModel();
    return;
  }
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int PlateGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_format.Rows;
}

int PlateGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_format.Columns;
}

int PlateGridModel::WellOf(const QModelIndex& index) const {
  return plate::WellIndex(m_format, {index.row(), index.column()});
}

QVariant PlateGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int well = WellOf(index);
  const QString& label = m_sheet.Layout().Labels[static_cast<std::size_t>(well)];
  const QString& text = m_face == PlateFace::Layout
                            ? label
                            : m_sheet.Responses().Texts[static_cast<std::size_t>(well)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return text;
    case Qt::BackgroundRole:
      return WellRoleColor(plate::ClassifyLabel(label).Role);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignCenter);
    case Qt::ToolTipRole:
      return ToolTip(index);
    case kMarkedRole:
      return m_marked && *m_marked == plate::Well{index.row(), index.column()};
    default:
      return {};
  }
}

QString PlateGridModel::ToolTip(const QModelIndex& index) const {
  const int well = WellOf(index);
  const QString& label = m_sheet.Layout().Labels[static_cast<std::size_t>(well)];
  const QString& response = m_sheet.Responses().Texts[static_cast<std::size_t>(well)];
  QString tip = plate::WellName({index.row(), index.column()});
  tip += QStringLiteral(": ") + (label.isEmpty() ? QStringLiteral("未用") : label);
  if (!response.isEmpty()) tip += QStringLiteral(", 读数 ") + response;
  if (data(index, kMarkedRole).toBool()) tip += u'\n' + m_markReason;
  return tip;
}

bool PlateGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  if (value.toString() == data(index, Qt::EditRole).toString()) return true;
  if (m_face == PlateFace::Layout) {
    m_sheet.SetLabel(WellOf(index), value.toString());
  } else {
    m_sheet.SetResponse(WellOf(index), value.toString());
  }
  emit dataChanged(index, index);
  emit CellEdited({index.row(), index.column()});
  return true;
}

QVariant PlateGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return orientation == Qt::Vertical ? plate::RowLetter(section) : QString::number(section + 1);
}

Qt::ItemFlags PlateGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace ui
