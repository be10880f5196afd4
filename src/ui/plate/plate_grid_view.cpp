#include "ui/plate/plate_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

namespace ui {

namespace {

const QColor kSelectedOutline(0x1f, 0x5f, 0xbf);
const QColor kMarkedFill(0xff, 0x9c, 0x9c);
const QColor kMarkedOutline(0xc0, 0x00, 0x00);
constexpr int kMinCellWidth = 40;   // an empty well still looks like one
constexpr int kMaxCellWidth = 110;  // a longer label is shortened, whole in its tooltip
constexpr int kCellPadding = 12;
// Shown whole before the view scrolls: a 96-well plate; a 384-well plate's quarter.
constexpr int kRowsInView = 8;
constexpr int kColumnsInView = 12;

// The role of a key typed on the layout, for keys without modifiers.
std::optional<plate::WellRole> RoleKey(const QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (event->key()) {
    case Qt::Key_S:
      return plate::WellRole::Standard;
    case Qt::Key_B:
      return plate::WellRole::Blank;
    case Qt::Key_Q:
      return plate::WellRole::Qc;
    case Qt::Key_U:
      return plate::WellRole::Unknown;
    default:
      return std::nullopt;
  }
}

}  // namespace

void PlateWellDelegate::paint(QPainter* painter,
                              const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const bool marked = index.data(PlateGridModel::kMarkedRole).toBool();
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  QColor fill = index.data(Qt::BackgroundRole).value<QColor>();
  if (marked) fill = kMarkedFill;
  if (selected) fill = fill.darker(118);
  QColor outline = marked ? kMarkedOutline : fill.darker(135);
  int outlineWidth = marked ? 2 : 1;
  if (selected) {
    outline = kSelectedOutline;
    outlineWidth = 2;
  }
  painter->save();
  painter->fillRect(option.rect, option.palette.base());
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF well = QRectF(option.rect).adjusted(2, 2, -2, -2);
  painter->setPen(QPen(outline, outlineWidth));
  painter->setBrush(fill);
  painter->drawRoundedRect(well, 6, 6);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    painter->setPen(marked ? kMarkedOutline : option.palette.color(QPalette::Text));
    const QRect textArea = option.rect.adjusted(4, 0, -4, 0);
    painter->drawText(textArea, Qt::AlignCenter,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, textArea.width()));
  }
  painter->restore();
}

PlateGridView::PlateGridView(PlateGridModel* model, const char* name, QWidget* parent)
    : QTableView(parent), m_model(model) {
  setObjectName(QString::fromLatin1(name));
  setModel(model);
  setItemDelegate(new PlateWellDelegate(this));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  // No larger than the plate: room to spare stays outside it, not blank inside its frame.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  // On the layout, letters mark the selection; a label is typed after F2 or a double click.
  setEditTriggers(model->Face() == PlateFace::Layout
                      ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
  }
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
  FitCells();
  connect(model, &QAbstractItemModel::modelReset, this, &PlateGridView::FitCells);
  connect(model, &QAbstractItemModel::dataChanged, this, &PlateGridView::FitCells);
}

std::vector<plate::Well> PlateGridView::SelectedWells() const {
  std::vector<plate::Well> wells;
  for (const QModelIndex& index : selectionModel()->selectedIndexes())
    wells.push_back({index.row(), index.column()});
  std::sort(wells.begin(), wells.end(), [](const plate::Well& a, const plate::Well& b) {
    return std::pair(a.Row, a.Column) < std::pair(b.Row, b.Column);
  });
  return wells;
}

void PlateGridView::SelectWells(const std::vector<plate::Well>& wells) {
  QItemSelection selection;
  for (const plate::Well& well : wells) {
    const QModelIndex index = m_model->index(well.Row, well.Column);
    if (index.isValid()) selection.select(index, index);
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int PlateGridView::TextWidth() const {
  int width = std::max(kMinCellWidth,
                       fontMetrics().horizontalAdvance(QStringLiteral("0.0000")) + kCellPadding);
  for (int r = 0; r < m_model->rowCount(); ++r) {
    for (int c = 0; c < m_model->columnCount(); ++c) {
      const QString text = m_model->index(r, c).data().toString();
      width = std::max(width, fontMetrics().horizontalAdvance(text) + kCellPadding);
    }
  }
  return std::min(width, kMaxCellWidth);
}

void PlateGridView::FitCells() { SetCellWidth(TextWidth()); }

// The size hint follows the wells' width and the plate's format, so it is renewed on each fit.
void PlateGridView::SetCellWidth(int width) {
  horizontalHeader()->setDefaultSectionSize(width);
  updateGeometry();
}

QSize PlateGridView::sizeHint() const {
  const int frame = 2 * frameWidth();
  // A plate taller than the view shows whole may scroll down; its vertical scroll bar then
  // takes the room of a column unless the width keeps room for it.
  const int bar =
      m_model->rowCount() > kRowsInView ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  return {verticalHeader()->sizeHint().width() + horizontalHeader()->length() + frame + bar,
          horizontalHeader()->sizeHint().height() + verticalHeader()->length() + frame};
}

QSize PlateGridView::minimumSizeHint() const {
  const int frame = 2 * frameWidth();
  const int rows = std::min(kRowsInView, m_model->rowCount());
  const int columns = std::min(kColumnsInView, m_model->columnCount());
  // Room for the scroll bars of a plate larger than that.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const bool scrolls = rows < m_model->rowCount() || columns < m_model->columnCount();
  return {verticalHeader()->sizeHint().width() +
              columns * horizontalHeader()->defaultSectionSize() + frame + (scrolls ? bar : 0),
          horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() +
              frame + (scrolls ? bar : 0)};
}

// The corner of the selected block that stays when the selection is stretched: the one facing
// the current well, or the current well itself when it is not a corner of the block.
QModelIndex PlateGridView::SelectionAnchor() const {
  const QModelIndex current = currentIndex();
  const std::vector<plate::Well> wells = SelectedWells();
  if (wells.empty()) return current;
  int top = wells.front().Row, bottom = wells.back().Row;
  const auto [left, right] = std::minmax_element(
      wells.begin(), wells.end(),
      [](const plate::Well& a, const plate::Well& b) { return a.Column < b.Column; });
  const int row = current.row(), column = current.column();
  if ((row != top && row != bottom) || (column != left->Column && column != right->Column)) {
    return current;
  }
  return m_model->index(row == top ? bottom : top,
                        column == left->Column ? right->Column : left->Column);
}

// Ctrl+Shift with an arrow, Home or End stretches the selection to the plate's edge, as in a
// spreadsheet (Qt's views only move the current well on such keys).
bool PlateGridView::StretchSelection(const QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) != (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return false;
  int row = current.row(), column = current.column();
  const int lastRow = m_model->rowCount() - 1, lastColumn = m_model->columnCount() - 1;
  switch (event->key()) {
    case Qt::Key_Home:
      row = column = 0;
      break;
    case Qt::Key_End:
      row = lastRow;
      column = lastColumn;
      break;
    case Qt::Key_Up:
      row = 0;
      break;
    case Qt::Key_Down:
      row = lastRow;
      break;
    case Qt::Key_Left:
      column = 0;
      break;
    case Qt::Key_Right:
      column = lastColumn;
      break;
    default:
      return false;
  }
  const QModelIndex anchor = SelectionAnchor();
  const QModelIndex target = m_model->index(row, column);
  selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
  selectionModel()->select(
      QItemSelection(
          m_model->index(std::min(anchor.row(), row), std::min(anchor.column(), column)),
          m_model->index(std::max(anchor.row(), row), std::max(anchor.column(), column))),
      QItemSelectionModel::ClearAndSelect);
  scrollTo(target);
  return true;
}

void PlateGridView::keyPressEvent(QKeyEvent* event) {
  if (StretchSelection(event)) return;
  if (event->matches(QKeySequence::Paste)) {
    emit PasteRequested();
    return;
  }
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    emit ClearRequested();
    return;
  }
  if (m_model->Face() == PlateFace::Layout) {
    if (const std::optional<plate::WellRole> role = RoleKey(event)) {
      emit RoleKeyPressed(*role);
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

}  // namespace ui
