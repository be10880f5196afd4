#include "ui/main/data_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>

#include "core/table/cell_appearance.h"
#include "core/table/data_table.h"

namespace ui {

namespace {

constexpr int kHeadingWidth = 60;
constexpr int kDataColumnWidth = 100;
constexpr int kRowHeight = 18;

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsPasteKey(const QEvent* event) {
  return event->type() == QEvent::KeyPress &&
         static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste);
}

// Ctrl+Z; Ctrl+Shift+Z, and not Ctrl+Y, which the table keeps for deleting a cell.
bool IsUndoKey(const QKeyEvent* event) {
  return event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
}

bool IsRedoKey(const QKeyEvent* event) {
  return event->keyCombination() ==
         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// The width the style leaves for an item's text: its text rectangle less the margins on either
// side within which the text is drawn (and beyond which it is elided).
int ItemTextWidth(const QStyleOptionViewItem& option) {
  const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  return style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).width() -
         2 * margin;
}

// The grid's headings have a fixed thickness, to which the table view clamps their size hint.
// QHeaderView works the hint out from the texts of the first and last hundred sections, which
// took a twentieth of the window's start; the fixed thickness is the hint.
class FixedHeaderView : public QHeaderView {
 public:
  FixedHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    // As the table view makes its own headings.
    setSectionsClickable(true);
    setHighlightSections(true);
  }

  QSize sizeHint() const override { return minimumSize(); }
};

}  // namespace

// The editor leaves its context menu to the grid, whose menu serves the cell being edited too.
QWidget* DataGridDelegate::createEditor(QWidget* parent,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor != nullptr) editor->setContextMenuPolicy(Qt::NoContextMenu);
  return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  m_editSavedText = index.data(Qt::EditRole).toString();
  QStyledItemDelegate::setEditorData(editor, index);
}

void DataGridDelegate::setModelData(QWidget* editor,
                                    QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
  if (lineEdit == nullptr) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  model->setData(index, core::AcceptedEditText(m_editSavedText, lineEdit->text()), Qt::EditRole);
}

// A value pastes into the editor as into any edit box; lines and tabs, which the editor would
// refuse, are table text for the grid's paste command.
bool DataGridDelegate::eventFilter(QObject* editor, QEvent* event) {
  if (IsPasteKey(event) && !core::IsCellText(QGuiApplication::clipboard()->text())) {
    emit TablePasteKeyPressed();
    return true;
  }
  const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
  if (event->type() == QEvent::KeyPress && lineEdit != nullptr) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (IsUndoKey(key) && !lineEdit->isUndoAvailable()) {
      emit TableUndoKeyPressed();
      return true;
    }
    if (IsRedoKey(key) && !lineEdit->isRedoAvailable()) {
      emit TableRedoKeyPressed();
      return true;
    }
    // The edit box would take Ctrl+Y for its own redo.
    if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
      emit TableDeleteCellKeyPressed();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(editor, event);
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QVariant value = index.data(core::DataTableModel::kFixedNumberRole);
  const auto* model = qobject_cast<const core::DataTableModel*>(index.model());
  if (!value.isValid() || model == nullptr) return;
  option->text = core::NumberTextInWidth(value.toDouble(), model->Settings().Decimals,
                                         ItemTextWidth(*option), option->fontMetrics);
}

QString DataGridDelegate::ShownText(QStyleOptionViewItem option, const QModelIndex& index) const {
  initStyleOption(&option, index);
  return option.text;
}

bool DataGridDelegate::helpEvent(QHelpEvent* event,
                                 QAbstractItemView* view,
                                 const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip) {
    const QString fixedText = index.data(Qt::DisplayRole).toString();
    if (ShownText(option, index) != fixedText) {
      QToolTip::showText(event->globalPos(), fixedText, view);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
  auto* delegate = new DataGridDelegate(this);
  setItemDelegate(delegate);
  connect(delegate, &DataGridDelegate::TablePasteKeyPressed, this, &DataGrid::PasteKeyPressed);
  connect(delegate, &DataGridDelegate::TableUndoKeyPressed, this, &DataGrid::UndoKeyPressed);
  connect(delegate, &DataGridDelegate::TableRedoKeyPressed, this, &DataGrid::RedoKeyPressed);
  connect(delegate, &DataGridDelegate::TableDeleteCellKeyPressed, this, [this] {
    FinishEditing();
    emit DeleteCellKeyPressed();
  });
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setTabKeyNavigation(true);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  setHorizontalHeader(new FixedHeaderView(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeaderView(Qt::Vertical, this));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultSectionSize(kDataColumnWidth);
  horizontalHeader()->setFixedHeight(kRowHeight + 2);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setFixedWidth(kHeadingWidth);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setHighlightSections(false);
  // The headings are not selection handles: presses on them toggle markers or open the menu.
  verticalHeader()->viewport()->installEventFilter(this);
  horizontalHeader()->viewport()->installEventFilter(this);
}

void DataGrid::SetTableModel(core::DataTableModel* model) {
  m_model = model;
  setModel(model);
  SetCurrentCell(core::DataTable::kXColumn, 1);
  // An undone or redone step shows where it was done.
  connect(model, &core::DataTableModel::Restored, this, [this](int column, int row) {
    SetCurrentCell(column, row);
    scrollTo(currentIndex());
  });
}

int DataGrid::CurrentColumn() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? core::DataTableModel::TableColumn(index) : core::DataTable::kXColumn;
}

int DataGrid::CurrentRow() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? core::DataTableModel::TableRow(index) : 1;
}

void DataGrid::SetCurrentCell(int column, int row) {
  setCurrentIndex(m_model->IndexOf(column, row));
}

void DataGrid::FinishEditing() {
  if (state() != QAbstractItemView::EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (editor == nullptr) return;
  commitData(editor);
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString DataGrid::ShownText(int column, int row) const {
  const QModelIndex index = m_model->IndexOf(column, row);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  return static_cast<const DataGridDelegate*>(itemDelegate())->ShownText(option, index);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (IsEnterKey(event->key())) {
    // While editing, the delegate commits and closes the editor after this (queued), and
    // closeEditor moves down then.
    if (state() == QAbstractItemView::EditingState) {
      m_moveDownAfterEdit = true;
    } else {
      MoveDown();
    }
    event->accept();
  } else if (ctrl && event->key() == Qt::Key_N) {
    FinishEditing();
    emit InsertCellKeyPressed();
    event->accept();
  } else if (ctrl && event->key() == Qt::Key_Y) {
    FinishEditing();
    emit DeleteCellKeyPressed();
    event->accept();
  } else if (IsPasteKey(event)) {
    emit PasteKeyPressed();
    event->accept();
  } else if (IsUndoKey(event) || IsRedoKey(event)) {
    FinishEditing();
    if (IsUndoKey(event)) {
      emit UndoKeyPressed();
    } else {
      emit RedoKeyPressed();
    }
    event->accept();
  } else {
    QTableView::keyPressEvent(event);
  }
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The view closes an editor with the same hint when the current cell moves to another row;
  // only the Enter key's closing moves down.
  const bool moveDown = m_moveDownAfterEdit && hint == QAbstractItemDelegate::SubmitModelCache;
  m_moveDownAfterEdit = false;
  QTableView::closeEditor(editor, hint);
  if (moveDown) MoveDown();
}

void DataGrid::MoveDown() {
  const int row = CurrentRow();
  if (row < core::DataTable::kLastRow) SetCurrentCell(CurrentColumn(), row + 1);
}

void DataGrid::RememberPopupCell(int column, int row) {
  m_popupCol = column;
  m_popupRow = row;
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    QTableView::mousePressEvent(event);
    return;
  }
  // The right button leaves the current cell where it is; the menu moves it when it opens.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) {
    RememberPopupCell(core::DataTableModel::TableColumn(index),
                      core::DataTableModel::TableRow(index));
  } else {
    RememberPopupCell(CurrentColumn(), CurrentRow());
  }
  event->accept();
}

void DataGrid::contextMenuEvent(QContextMenuEvent* event) {
  // A menu opened from the keyboard, or over the in-place editor (which takes the mouse press
  // itself), serves the cell it is shown for rather than the one of an earlier right click.
  const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
  if (event->reason() != QContextMenuEvent::Mouse || !index.isValid()) {
    RememberPopupCell(CurrentColumn(), CurrentRow());
  } else {
    RememberPopupCell(core::DataTableModel::TableColumn(index),
                      core::DataTableModel::TableRow(index));
  }
  emit ContextMenuRequested(event->globalPos());
  event->accept();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  const bool onVerticalHeader = watched == verticalHeader()->viewport();
  const bool onHeader = onVerticalHeader || watched == horizontalHeader()->viewport();
  if (!onHeader) return QTableView::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        RememberPopupCell(CurrentColumn(), CurrentRow());
      } else if (mouse->button() == Qt::LeftButton && onVerticalHeader) {
        const int section = verticalHeader()->logicalIndexAt(mouse->position().toPoint());
        if (section >= 0) emit RowHeadingClicked(section + 1);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return true;
    case QEvent::ContextMenu:
      emit ContextMenuRequested(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      return QTableView::eventFilter(watched, event);
  }
}

}  // namespace ui
