// The data table's grid: a table view over core::DataTableModel that behaves like the string
// grid users know: Enter moves one row down, Ctrl+N and Ctrl+Y insert and delete a cell (also
// while a cell is being edited), Ctrl+V pastes lines of table text at the current cell (also
// from the editor, which pastes a single value into itself), a left click on a row heading toggles
// the exclusion marker, and a right click remembers the cell under the mouse for the context menu.
// Ctrl+Z and Ctrl+Shift+Z undo and redo the table's edits; in a cell's editor they first undo and
// redo the typing, as in any edit box.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

#include "core/table/data_table_model.h"

namespace ui {

// The in-place editor keeps control characters out of the cells, and leaves the paste of table
// text (lines, tabs) to the grid's paste command.
class DataGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent,
                        const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor,
                    QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  // The text drawn in a cell: a number too wide for its cell in fixed format is shown in exponent
  // form, with its fixed text as the tooltip.
  QString ShownText(QStyleOptionViewItem option, const QModelIndex& index) const;
  bool helpEvent(QHelpEvent* event,
                 QAbstractItemView* view,
                 const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 signals:
  // The paste key in the editor while the clipboard holds text that no cell can take.
  void TablePasteKeyPressed();
  // The undo or redo key in an editor that has no typing left to undo or redo.
  void TableUndoKeyPressed();
  void TableRedoKeyPressed();
  void TableDeleteCellKeyPressed();  // Ctrl+Y

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  mutable QString m_editSavedText;  // the text the cell had when its editor started
};

class DataGrid : public QTableView {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);

  void SetTableModel(core::DataTableModel* model);

  // The current cell in table coordinates (column 1..2, row 1..127).
  int CurrentColumn() const;
  int CurrentRow() const;
  void SetCurrentCell(int column, int row);
  // Commits and closes an open in-place editor, so that a command sees the typed text.
  void FinishEditing();
  // The text drawn in a data cell (DataGridDelegate::ShownText).
  QString ShownText(int column, int row) const;

  // The cell remembered at the last right click (1, 1 at start).
  int PopupCol() const { return m_popupCol; }
  int PopupRow() const { return m_popupRow; }

 signals:
  void InsertCellKeyPressed();  // Ctrl+N
  void DeleteCellKeyPressed();  // Ctrl+Y
  void PasteKeyPressed();       // Ctrl+V (or the platform's paste key) for the table
  void UndoKeyPressed();        // Ctrl+Z
  void RedoKeyPressed();        // Ctrl+Shift+Z (Ctrl+Y deletes a cell)
  void RowHeadingClicked(int row);
  void ContextMenuRequested(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected slots:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void MoveDown();
  void RememberPopupCell(int column, int row);

  core::DataTableModel* m_model = nullptr;
  bool m_moveDownAfterEdit = false;  // Enter was pressed in the in-place editor
  int m_popupCol = 1;
  int m_popupRow = 1;
};

}  // namespace ui
