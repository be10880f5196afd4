#include "ui/results/samples_table_model.h"

#include <QColor>
#include <algorithm>

#include "workbench/results/sample_sheet_words.h"

namespace ui {

namespace {

const QColor kBadBackground(0xff, 0xd0, 0xd0);
const QColor kBadText(0xb0, 0x00, 0x00);

}  // namespace

SamplesTableModel::SamplesTableModel(QObject* parent) : QAbstractTableModel(parent) {
  m_history.setUndoLimit(core::kUndoSteps);
}

int SamplesTableModel::RowsFor(const workbench::SampleSheet& sheet) const {
  return std::max(sheet.RowCount() + kSpareRows, kMinRows);
}

void SamplesTableModel::Replace(workbench::SampleSheet edited) {
  const int before = rowCount();
  const int after = RowsFor(edited);
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    m_sheet = std::move(edited);
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    m_sheet = std::move(edited);
    endRemoveRows();
  } else {
    m_sheet = std::move(edited);
  }
  // A cell's problem can depend on other rows (a repeated sample's dilution): repaint them all.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SamplesTableModel::PushStep(const QString& action,
                                 int row,
                                 int column,
                                 workbench::SampleSheet before) {
  core::PushSnapshot<workbench::SampleSheet>(m_history, action, std::move(before), m_sheet,
                                             [this, row, column](const workbench::SampleSheet& s) {
                                               workbench::SampleSheet restored = s;
                                               restored.SetDecimal(m_sheet.Decimal());
                                               Replace(std::move(restored));
                                               emit SheetChanged({});
                                               emit Restored(row, column);
                                             });
}

void SamplesTableModel::SetDecimal(core::DecimalChoice decimal) {
  if (decimal == m_sheet.Decimal()) return;
  workbench::SampleSheet reread = m_sheet;
  reread.SetDecimal(decimal);
  Replace(std::move(reread));
  emit SheetChanged({});
}

int SamplesTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowsFor(m_sheet);
}

int SamplesTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : workbench::SampleSheet::kColumnCount;
}

QVariant SamplesTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return m_sheet.Cell(row, column);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::AlignVCenter |
          (column == workbench::SampleSheet::kName ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::BackgroundRole:
      return m_sheet.ProblemAt(row, column).isEmpty() ? QVariant() : QVariant(kBadBackground);
    case Qt::ForegroundRole:
      return m_sheet.ProblemAt(row, column).isEmpty() ? QVariant() : QVariant(kBadText);
    case Qt::ToolTipRole: {
      const QString problem = m_sheet.ProblemAt(row, column);
      return problem.isEmpty() ? QVariant() : QVariant(problem);
    }
    default:
      return {};
  }
}

bool SamplesTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  if (value.toString() == m_sheet.Cell(index.row(), index.column())) return true;
  Modify(workbench::TypedSampleCellAction(index.row(), index.column()), index.row(), index.column(),
         [&](workbench::SampleSheet& sheet) {
           sheet.SetCell(index.row(), index.column(), value.toString());
         });
  return true;
}

QVariant SamplesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return section + 1;
  return workbench::SampleColumnCaption(section);
}

Qt::ItemFlags SamplesTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace ui
