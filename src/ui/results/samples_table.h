// The results window's samples table: a table view over SamplesTableModel that takes typing,
// Ctrl+V (pasted where the current cell is), Ctrl+C (the selected cells, tab-separated), Delete
// (the selected cells emptied) and a context menu with the same commands and row commands. Text
// of several cells pasted into a cell's editor goes to the table as a paste, not into the cell.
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

 signals:
  // Ctrl+V or the menu: the window pastes the clipboard at the current cell.
  void PasteRequested();
  void ClearRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SamplesTableModel* m_model;
};

}  // namespace ui
