// The view of one of the import dialog's small tables: typing, Ctrl+V (a table's lines pasted
// from the current row down, as PlateTableSheet::Paste reads them) and Delete (the selected
// cells emptied).
#pragma once

#include <QTableView>

#include "ui/plate/plate_table_model.h"
#include "ui/widgets/open_editor.h"

namespace ui {

class PlateTableView : public QTableView {
  Q_OBJECT

 public:
  PlateTableView(PlateTableModel* model, const char* name, QWidget* parent = nullptr);

  PlateTableModel& Model() { return *m_model; }
  int CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : 0; }
  void FinishEditing() { CommitOpenEditor(*this); }
  void ClearSelectedCells();

 signals:
  void PasteRequested();
  void CellsCleared(int count);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PlateTableModel* m_model;
};

}  // namespace ui
