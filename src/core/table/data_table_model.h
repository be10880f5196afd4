// The item model over the data table for the grid view: model row i is table row i + 1 and
// model column j is table column j + 1; the heading row and the row-heading column are the
// view's header sections. Display text, colour and alignment follow AppearanceOf; the edit role
// is the cell text as typed. The model keeps the table's undo stack: a typed cell and every edit
// run through Record is a step, undone and redone as a whole table.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include "core/history/snapshot_step.h"
#include "core/settings/preferences.h"
#include "core/table/data_table.h"

namespace core {

class DataTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The settings are read at every repaint; the model does not own them.
  explicit DataTableModel(const Preferences& settings, QObject* parent = nullptr);

  // The value of a number cell shown in fixed format (FixedDecPoint on), for a view that fits
  // the text to the cell's width (NumberTextInWidth); no data for any other cell.
  static constexpr int kFixedNumberRole = Qt::UserRole;

  const DataTable& Table() const { return m_table; }
  const Preferences& Settings() const { return m_settings; }

  // Runs an edit of the table texts and repaints every cell and heading.
  template <typename Edit>
  void Modify(Edit&& edit) {
    edit(m_table);
    RefreshDisplay();
  }
  // The same as an undo step named `action`; undone or redone, the step signals Restored with
  // the cell it was done at. An edit that changes nothing is no step.
  template <typename Edit>
  void Record(const QString& action, int tableColumn, int tableRow, Edit&& edit) {
    DataTable before = m_table;
    Modify(std::forward<Edit>(edit));
    PushStep(action, tableColumn, tableRow, std::move(before));
  }
  QUndoStack& History() { return m_history; }
  // Repaints after a change of the display settings.
  void RefreshDisplay();

  static int TableRow(const QModelIndex& index) { return index.row() + 1; }
  static int TableColumn(const QModelIndex& index) { return index.column() + 1; }
  QModelIndex IndexOf(int tableColumn, int tableRow) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // An undo or redo put the table back as it was around an edit at this cell.
  void Restored(int tableColumn, int tableRow);

 private:
  void PushStep(const QString& action, int tableColumn, int tableRow, DataTable before);

  const Preferences& m_settings;
  DataTable m_table;
  QUndoStack m_history;
};

}  // namespace core
