#include "ui/results/samples_table.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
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

// The window's undo keys, which a cell's editor keeps while it has typing to undo or redo.
bool EditorKeepsUndoKey(const QKeyEvent* event, const QLineEdit* editor) {
  if (event->matches(QKeySequence::Undo)) return editor->isUndoAvailable();
  if (event->matches(QKeySequence::Redo) ||
      event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
    return editor->isRedoAvailable();
  }
  return true;
}

const QKeySequence kInsertRowKey(Qt::CTRL | Qt::Key_Insert);
const QKeySequence kDeleteRowsKey(Qt::CTRL | Qt::Key_Delete);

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
  // The table takes these keys itself (keyPressEvent): the menu shows them.
  MenuCopy = ContextMenu->addAction(QStringLiteral("复制(&C)"));
  MenuCopy->setShortcut(QKeySequence::Copy);
  MenuPaste = ContextMenu->addAction(QStringLiteral("粘贴(&P)"));
  MenuPaste->setShortcut(QKeySequence::Paste);
  ContextMenu->addSeparator();
  MenuInsertRow = ContextMenu->addAction(QStringLiteral("插入行(&I)"));
  MenuInsertRow->setShortcut(kInsertRowKey);
  MenuDeleteRows = ContextMenu->addAction(QStringLiteral("删除行(&D)"));
  MenuDeleteRows->setShortcut(kDeleteRowsKey);
  MenuClear = ContextMenu->addAction(QStringLiteral("清空样品表(&E)"));
  ContextMenu->addSeparator();
  MenuUndo = ContextMenu->addAction(QStringLiteral("撤销"));
  MenuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  MenuRedo = ContextMenu->addAction(QStringLiteral("重做"));
  MenuRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // The keys work wherever the focus is in the window: the samples are what it edits.
  for (QAction* action : {MenuUndo, MenuRedo}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }
  connect(MenuUndo, &QAction::triggered, this, &SamplesTable::Undo);
  connect(MenuRedo, &QAction::triggered, this, &SamplesTable::Redo);
  connect(&model->History(), &QUndoStack::indexChanged, this, &SamplesTable::ShowUndoEntries);
  connect(model, &SamplesTableModel::Restored, this,
          [this](int row, int column) { setCurrentIndex(m_model->index(row, column)); });
  ShowUndoEntries();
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
  m_model->Modify(QStringLiteral("清除 %1 个单元格").arg(cells.size()), CurrentRow(),
                  CurrentColumn(), [&cells](workbench::SampleSheet& sheet) {
                    for (const QModelIndex& cell : cells)
                      sheet.SetCell(cell.row(), cell.column(), QString());
                  });
}

void SamplesTable::InsertRowAtCurrent() {
  const int row = CurrentRow();
  m_model->Modify(QStringLiteral("插入第%1行").arg(row + 1), row, CurrentColumn(),
                  [row](workbench::SampleSheet& sheet) { sheet.InsertRows(row, 1); });
}

void SamplesTable::RemoveSelectedRows() {
  std::set<int> rows;
  for (const QModelIndex& cell : selectionModel()->selectedIndexes()) rows.insert(cell.row());
  if (rows.empty()) rows.insert(CurrentRow());
  m_model->Modify(QStringLiteral("删除 %1 行").arg(rows.size()), *rows.begin(), CurrentColumn(),
                  [&rows](workbench::SampleSheet& sheet) {
                    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                      sheet.RemoveRows(*row, 1);
                  });
}

void SamplesTable::Undo() {
  FinishEditing();
  QUndoStack& history = m_model->History();
  if (!history.canUndo()) return;
  const QString action = history.undoText();
  history.undo();
  emit StepRestored(QStringLiteral("已撤销: ") + action);
}

void SamplesTable::Redo() {
  FinishEditing();
  QUndoStack& history = m_model->History();
  if (!history.canRedo()) return;
  const QString action = history.redoText();
  history.redo();
  emit StepRestored(QStringLiteral("已重做: ") + action);
}

void SamplesTable::ShowUndoEntries() {
  const QUndoStack& history = m_model->History();
  MenuUndo->setText(QStringLiteral("撤销 ") + history.undoText());
  MenuUndo->setEnabled(history.canUndo());
  MenuRedo->setText(QStringLiteral("重做 ") + history.redoText());
  MenuRedo->setEnabled(history.canRedo());
}

void SamplesTable::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier) {
    // While editing, the delegate commits and closes the editor after this (queued).
    if (state() == QAbstractItemView::EditingState) {
      m_moveOnAfterEdit = true;
    } else {
      MoveOnFromEnter();
    }
  } else if (event->keyCombination() == kInsertRowKey[0]) {
    InsertRowAtCurrent();
  } else if (event->keyCombination() == kDeleteRowsKey[0]) {
    RemoveSelectedRows();
  } else if (event->matches(QKeySequence::Paste)) {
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

void SamplesTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool moveOn = m_moveOnAfterEdit && hint == QAbstractItemDelegate::SubmitModelCache;
  m_moveOnAfterEdit = false;
  QTableView::closeEditor(editor, hint);
  if (moveOn) MoveOnFromEnter();
}

void SamplesTable::MoveOnFromEnter() {
  const int row = CurrentRow() + 1;
  if (row >= m_model->rowCount()) return;
  const int column = CurrentColumn() == workbench::SampleSheet::kColumnCount - 1
                         ? workbench::SampleSheet::kName
                         : CurrentColumn();
  setCurrentIndex(m_model->index(row, column));
}

void SamplesTable::contextMenuEvent(QContextMenuEvent* event) {
  ContextMenu->exec(event->globalPos());
}

bool SamplesTable::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  // Not taken by the editor, the key goes on to the window's undo or redo.
  const auto* editor = qobject_cast<const QLineEdit*>(watched);
  if (event->type() == QEvent::ShortcutOverride && editor != nullptr &&
      !EditorKeepsUndoKey(static_cast<QKeyEvent*>(event), editor)) {
    event->ignore();
    return true;
  }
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
