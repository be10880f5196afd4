// The item model over the results window's samples table (workbench::SampleSheet): three editable
// columns, a few blank rows below the last filled one to type into, and every bad cell in red
// with its reason as a tooltip. It keeps the table's undo stack: every edit is a named step.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include "core/history/snapshot_step.h"
#include "workbench/results/sample_sheet.h"

namespace ui {

class SamplesTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Blank rows always offered below the last filled one, and the fewest rows shown.
  static constexpr int kSpareRows = 1;
  static constexpr int kMinRows = 12;

  explicit SamplesTableModel(QObject* parent = nullptr);

  const workbench::SampleSheet& Sheet() const { return m_sheet; }

  // Runs an edit of the sheet as an undo step named `action`, then tells the views and
  // SheetChanged; undone or redone, the step signals Restored with the cell it was done at.
  template <typename Edit>
  void Modify(const QString& action, int row, int column, Edit&& edit) {
    workbench::SampleSheet edited = m_sheet;
    edit(edited);
    workbench::SampleSheet before = m_sheet;
    Replace(std::move(edited));
    PushStep(action, row, column, std::move(before));
    emit SheetChanged(action);
  }
  QUndoStack& History() { return m_history; }

  // The decimal mark that settles the sheet's numbers that read both ways: a setting of the
  // window, not an edit, so every state undone or redone is read with the one chosen now. Tells
  // the views and SheetChanged (no action).
  void SetDecimal(core::DecimalChoice decimal);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // After an edit named `action`, or after an undo or a redo (no action).
  void SheetChanged(const QString& action);
  void Restored(int row, int column);

 private:
  // The sheet in place of the one shown, told to the views.
  void Replace(workbench::SampleSheet edited);
  void PushStep(const QString& action, int row, int column, workbench::SampleSheet before);
  int RowsFor(const workbench::SampleSheet& sheet) const;

  workbench::SampleSheet m_sheet;
  QUndoStack m_history;
};

}  // namespace ui
