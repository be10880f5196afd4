// The results window's samples table: a table view over SamplesTableModel that takes typing,
// Ctrl+V (pasted where the current cell is), Ctrl+C (the selected cells, tab-separated), Delete
// (the selected cells emptied), Ctrl+Insert and Ctrl+Delete (a row inserted, the selected rows
// deleted), Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y (undo and redo, anywhere in its window; in a cell's
// editor its typing first), and a context menu with the same commands and their keys. Text of
// several cells pasted into a cell's editor goes to the table as a paste, not into the cell. Enter
// in the last column goes on to the next row's first cell.
#pragma once

#include <QMenu>
#include <QTableView>

#include "ui/results/samples_table_model.h"
#include "ui/widgets/open_editor.h"

namespace ui {

class SamplesTable : public QTableView {
  Q_OBJECT

 public:
  explicit SamplesTable(SamplesTableModel* model, QWidget* parent = nullptr);

  SamplesTableModel& Model() { return *m_model; }
  // The current cell (row 0 and the name column when there is none).
  int CurrentRow() const;
  int CurrentColumn() const;
  // Commits an open in-place editor, so that a command sees the typed text.
  void FinishEditing() { CommitOpenEditor(*this); }

  // The selected cells as lines of tab-separated texts, CR LF ends.
  QString SelectionText() const;
  void ClearSelectedCells();
  void InsertRowAtCurrent();
  void RemoveSelectedRows();

  QMenu* ContextMenu;
  QAction* MenuCopy;
  QAction* MenuPaste;
  QAction* MenuInsertRow;
  QAction* MenuDeleteRows;
  QAction* MenuClear;
  QAction* MenuUndo;
  QAction* MenuRedo;

 signals:
  // Ctrl+V or the menu: the window pastes the clipboard at the current cell.
  void PasteRequested();
  void ClearRequested();
  // After an undo or a redo: what it put back, for the status line.
  void StepRestored(const QString& words);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected slots:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // Enter: the next row, at its first cell from the last column (a row typed with Tab between
  // its cells goes on at the next row's name), in the same column from the others.
  void MoveOnFromEnter();
  void Undo();
  void Redo();
  void ShowUndoEntries();

  SamplesTableModel* m_model;
  bool m_moveOnAfterEdit = false;  // Enter was pressed in the in-place editor
};

}  // namespace ui
