#include "ui/plate/plate_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "ui/widgets/shown_table.h"

namespace ui {

PlateTableView::PlateTableView(PlateTableModel* model, const char* name, QWidget* parent)
    : QTableView(parent), m_model(model) {
  setObjectName(QString::fromLatin1(name));
  setModel(model);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  setTabKeyNavigation(true);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  verticalHeader()->setHighlightSections(false);
  UseCompactRows(this);
  setCurrentIndex(model->index(0, 0));
}

void PlateTableView::ClearSelectedCells() {
  for (const QModelIndex& cell : selectionModel()->selectedIndexes())
    m_model->Sheet().SetCell(cell.row(), cell.column(), QString());
  m_model->Refresh();
  emit CellsCleared(static_cast<int>(selectionModel()->selectedIndexes().size()));
}

void PlateTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    emit PasteRequested();
  } else if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
             state() != QAbstractItemView::EditingState) {
    ClearSelectedCells();
  } else {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace ui
