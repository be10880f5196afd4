// A plate grid of the import dialog drawn as a plate: each well a rounded cell in its role's
// colour, the selected wells outlined, the marked well in red. Wells are selected by dragging,
// a whole row or column by its heading, the plate by the corner, or up to the plate's edge with
// Ctrl+Shift and an arrow, Home or End; Ctrl+V asks for a paste of a whole plate, Delete
// empties the selected wells, and on the layout the keys S, B, Q and U mark the selection as
// the role buttons do (a label is typed after F2 or a double click).
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "ui/plate/plate_grid_model.h"
#include "ui/widgets/open_editor.h"

namespace ui {

class PlateWellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

class PlateGridView : public QTableView {
  Q_OBJECT

 public:
  PlateGridView(PlateGridModel* model, const char* name, QWidget* parent = nullptr);

  PlateGridModel& Model() { return *m_model; }
  // The selected wells, row by row.
  std::vector<plate::Well> SelectedWells() const;
  void SelectWells(const std::vector<plate::Well>& wells);
  // Commits an open in-place editor, so that a command sees the typed text.
  void FinishEditing() { CommitOpenEditor(*this); }
  // Every column as wide as the widest text needs, within a well's width and a bound (a longer
  // text is shortened on the plate, whole in its tooltip); done whenever the model changes.
  int TextWidth() const;
  void FitCells();
  void SetCellWidth(int width);
  // The whole plate, headings included; at least 8 rows by 12 columns of it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void PasteRequested();
  void ClearRequested();
  void RoleKeyPressed(plate::WellRole role);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QModelIndex SelectionAnchor() const;
  bool StretchSelection(const QKeyEvent* event);

  PlateGridModel* m_model;
};

}  // namespace ui
