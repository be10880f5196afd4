#include "ui/results/samples_table.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

#include "ui/widgets/shown_table.h"

namespace ui {

namespace {

// Installs the table as the filter of every cell editor, which then sees the editors' keys.
class EditorWatch : public QStyledItemDelegate {
 public:
  EditorWatch(QObject* table) : QStyledItemDelegate(table), m_table(table) {}

  QWidget* createEditor(QWidget* parent,
                        const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor != nullptr) editor->installEventFilter(m_table);
    return editor;
  }

 private:
  QObject* m_table;
};

bool HoldsSeveralCells(const QString& text) {
  QString trimmed = text;
  while (trimmed.endsWith(u'\n') || trimmed.endsWith(u'\r')) trimmed.chop(1);
  return trimmed.contains(u'\t') || trimmed.contains(u'\n');
}

}  // namespace

SamplesTable::SamplesTable(SamplesTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model) {
  setModel(model);
  setObjectName(QStringLiteral("SamplesTable"));
  setItemDelegate(new EditorWatch(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  setTabKeyNavigation(true);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  verticalHeader()->setHighlightSections(false);
  UseCompactRows(this);
  setCurrentIndex(model->index(0, 0));

  ContextMenu = new QMenu(this);
  MenuCopy = ContextMenu->addAction(QStringLiteral("复制(&C)"));
  MenuPaste = ContextMenu->addAction(QStringLiteral("粘贴(&P)"));
  ContextMenu->addSeparator();
  MenuInsertRow = ContextMenu->addAction(QStringLiteral("插入行(&I)"));
  MenuDeleteRows = ContextMenu->addAction(QStringLiteral("删除行(&D)"));
  MenuClear = ContextMenu->addAction(QStringLiteral("清空样品表(&E)"));
  connect(MenuCopy, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(SelectionText()); });
  connect(MenuPaste, &QAction::triggered, this, &SamplesTable::PasteRequested);
  connect(MenuInsertRow, &QAction::triggered, this, &SamplesTable::InsertRowAtCurrent);
  connect(MenuDeleteRows, &QAction::triggered, this, &SamplesTable::RemoveSelectedRows);
  connect(MenuClear, &QAction::triggered, this, &SamplesTable::ClearRequested);
}

int SamplesTable::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : 0; }

int SamplesTable::CurrentColumn() const {
  return currentIndex().isValid() ? currentIndex().column() : workbench::SampleSheet::kName;
}

QString SamplesTable::SelectionText() const {
  const QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty()) return {};
  int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
  for (const QModelIndex& cell : cells) {
    top = std::min(top, cell.row());
    bottom = std::max(bottom, cell.row());
    left = std::min(left, cell.column());
    right = std::max(right, cell.column());
  }
  QString text;
  for (int row = top; row <= bottom; ++row) {
    QStringList line;
    for (int column = left; column <= right; ++column) {
      line << m_model->Sheet().Cell(row, column);
    }
    text += line.join(u'\t') + QStringLiteral("\r\n");
  }
  return text;
}

void SamplesTable::ClearSelectedCells() {
  const QModelIndexList cells = selectionModel()->selectedIndexes();
  m_model->Modify([&cells](workbench::SampleSheet& sheet) {
    for (const QModelIndex& cell : cells) sheet.SetCell(cell.row(), cell.column(), QString());
  });
}

void SamplesTable::InsertRowAtCurrent() {
  const int row = CurrentRow();
  m_model->Modify([row](workbench::SampleSheet& sheet) { sheet.InsertRows(row, 1); });
}

void SamplesTable::RemoveSelectedRows() {
  std::set<int> rows;
  for (const QModelIndex& cell : selectionModel()->selectedIndexes()) rows.insert(cell.row());
  if (rows.empty()) rows.insert(CurrentRow());
  m_model->Modify([&rows](workbench::SampleSheet& sheet) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) sheet.RemoveRows(*row, 1);
  });
}

void SamplesTable::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    emit PasteRequested();
  } else if (event->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(SelectionText());
  } else if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
             state() != QAbstractItemView::EditingState) {
    ClearSelectedCells();
  } else {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

void SamplesTable::contextMenuEvent(QContextMenuEvent* event) {
  ContextMenu->exec(event->globalPos());
}

bool SamplesTable::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (key && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
      HoldsSeveralCells(QApplication::clipboard()->text())) {
    if (event->type() == QEvent::KeyPress) {
      FinishEditing();
      emit PasteRequested();
    }
    event->accept();
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace ui
