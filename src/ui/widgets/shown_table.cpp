#include "ui/widgets/shown_table.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <set>

#include "workbench/results/shown_numbers.h"

namespace ui {

namespace {

// The room a number leaves after it so that its column's decimal points line up.
int PaddingWidth(const QModelIndex& index) {
  return index.data(ShownTableWidget::kPaddingRole).toInt();
}

class PointAlignedDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int padding = PaddingWidth(index);
    if (padding == 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem full = option;
    initStyleOption(&full, index);
    const QBrush fill = option.state.testFlag(QStyle::State_Selected)
                            ? option.palette.brush(QPalette::Highlight)
                            : full.backgroundBrush;
    if (fill.style() != Qt::NoBrush) painter->fillRect(option.rect, fill);
    QStyleOptionViewItem narrower = option;
    narrower.rect.setRight(option.rect.right() - padding);
    QStyledItemDelegate::paint(painter, narrower, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(PaddingWidth(index), 0);
  }
};

// The room each number of a column leaves after it: the widest part after a decimal point in
// its column less its own (workbench::PartAfterThePoint), in the table's font.
std::vector<std::vector<int>> Paddings(const workbench::ShownTable& table,
                                       const QFontMetrics& metrics) {
  std::vector<std::vector<int>> paddings;
  for (const std::vector<workbench::ShownCell>& row : table.Rows) paddings.emplace_back(row.size());
  for (std::size_t c = 0; c < static_cast<std::size_t>(table.Header.size()); ++c) {
    std::vector<std::pair<std::size_t, int>> widths;  // row, width of the part after the point
    int widest = 0;
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
      if (c >= table.Rows[r].size() || !table.Rows[r][c].Number) continue;
      const std::optional<QString> after = workbench::PartAfterThePoint(table.Rows[r][c].Text);
      if (!after) continue;
      widths.emplace_back(r, metrics.horizontalAdvance(*after));
      widest = std::max(widest, widths.back().second);
    }
    for (const auto& [r, width] : widths) paddings[r][c] = widest - width;
  }
  return paddings;
}

}  // namespace

QColor ToneBackground(workbench::CellTone tone) {
  switch (tone) {
    case workbench::CellTone::Bad:
      return QColor(0xff, 0xd6, 0xd6);
    case workbench::CellTone::Warning:
      return QColor(0xff, 0xeb, 0xc8);
    case workbench::CellTone::Good:
      return QColor(0xdc, 0xf5, 0xdc);
    default:
      return QColor();
  }
}

QColor ToneText(workbench::CellTone tone) {
  switch (tone) {
    case workbench::CellTone::Bad:
      return QColor(0xa0, 0x00, 0x00);
    case workbench::CellTone::Warning:
      return QColor(0x8a, 0x4b, 0x00);
    case workbench::CellTone::Good:
      return QColor(0x00, 0x6e, 0x00);
    case workbench::CellTone::Muted:
      return QColor(0x80, 0x80, 0x80);
    case workbench::CellTone::Plain:
      break;
  }
  return QColor(Qt::black);
}

void UseCompactRows(QTableView* table) {
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
}

ShownTableWidget::ShownTableWidget(const char* name, QWidget* parent) : QTableWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setWordWrap(false);
  setAlternatingRowColors(false);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setHighlightSections(false);
  setItemDelegate(new PointAlignedDelegate(this));
  UseCompactRows(this);
}

void ShownTableWidget::Show(const workbench::ShownTable& table) {
  m_table = table;
  clear();
  setColumnCount(static_cast<int>(table.Header.size()));
  setHorizontalHeaderLabels(table.Header);
  setRowCount(static_cast<int>(table.Rows.size()));
  const std::vector<std::vector<int>> paddings = Paddings(table, fontMetrics());
  for (int r = 0; r < rowCount(); ++r) {
    const std::vector<workbench::ShownCell>& row = table.Rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      const workbench::ShownCell& cell = row[static_cast<std::size_t>(c)];
      auto* item = new QTableWidgetItem(cell.Text);
      item->setData(kPaddingRole,
                    paddings[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      item->setTextAlignment(Qt::AlignVCenter | (cell.Number ? Qt::AlignRight : Qt::AlignLeft));
      item->setForeground(ToneText(cell.Tone));
      if (const QColor background = ToneBackground(cell.Tone); background.isValid()) {
        item->setBackground(background);
      }
      item->setToolTip(cell.Text);
      setItem(r, c, item);
    }
  }
  // Every column as wide as its widest text: a narrow window scrolls rather than clips.
  resizeColumnsToContents();
  if (m_fitsItsRows) {
    const int rows = rowCount() * verticalHeader()->defaultSectionSize();
    setFixedHeight(horizontalHeader()->sizeHint().height() + rows + 2 * frameWidth());
    setMinimumWidth(horizontalHeader()->length() + 2 * frameWidth());
  }
}

int ShownTableWidget::ColumnOf(const QString& caption) const {
  for (int c = 0; c < columnCount(); ++c) {
    if (horizontalHeaderItem(c) != nullptr && horizontalHeaderItem(c)->text() == caption) return c;
  }
  return -1;
}

QString ShownTableWidget::Text(int row, const QString& column) const {
  const int c = ColumnOf(column);
  const QTableWidgetItem* cell = c >= 0 ? item(row, c) : nullptr;
  return cell != nullptr ? cell->text() : QString();
}

QString ShownTableWidget::SelectedText() const {
  std::set<int> rows, columns;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    rows.insert(index.row());
    columns.insert(index.column());
  }
  if (rows.empty()) {
    for (int r = 0; r < static_cast<int>(m_table.Rows.size()); ++r) rows.insert(r);
    for (int c = 0; c < static_cast<int>(m_table.Header.size()); ++c) columns.insert(c);
  }
  return workbench::ShownTableText(m_table, {rows.begin(), rows.end()},
                                   {columns.begin(), columns.end()});
}

void ShownTableWidget::CopySelection() { QApplication::clipboard()->setText(SelectedText()); }

void ShownTableWidget::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void ShownTableWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("复制(&C)"), this, &ShownTableWidget::CopySelection);
  menu.addAction(QStringLiteral("全选(&A)"), this, &QTableWidget::selectAll);
  menu.exec(event->globalPos());
}

}  // namespace ui
