// The item model of one of the import dialog's small tables (workbench::PlateTableSheet): name and
// value, editable, a blank row below the last one to type into, and the cell where the import
// stops marked in red with its reason as the tooltip.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "workbench/plate/plate_table_sheet.h"

namespace ui {

class PlateTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The sheet outlives the model; valueCaption heads the value column.
  PlateTableModel(workbench::PlateTableSheet& sheet, const QString& valueCaption, QObject* parent);

  workbench::PlateTableSheet& Sheet() { return m_sheet; }
  // The cell to mark (column -1: the whole row) and why; row -1 marks nothing.
  void SetMark(int row, int column, const QString& reason);
  // After the sheet changed as a whole (a paste, the layout's names).
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  void CellEdited(int row, int column);

 private:
  bool IsMarked(const QModelIndex& index) const;

  workbench::PlateTableSheet& m_sheet;
  QString m_valueCaption;
  int m_rows;  // the rows the views know of
  int m_markRow = -1;
  int m_markColumn = -1;
  QString m_markReason;
};

}  // namespace ui
