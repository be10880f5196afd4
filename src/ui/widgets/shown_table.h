// A read-only table widget showing an workbench::ShownTable: texts, right-aligned numbers lined up
// at their decimal points, tones as colours, every column as wide as its widest cell or header (a
// horizontal scroll bar when the widget is narrower, never a clipped text). Its selected cells
// copy with their heading, as they are written.
#pragma once

#include <QTableWidget>

#include "workbench/results/result_tables.h"

namespace ui {

class ShownTableWidget : public QTableWidget {
  Q_OBJECT

 public:
  // The pixels a number leaves free after its last digit, so that its column lines up at the
  // decimal points (workbench::PartAfterThePoint).
  static constexpr int kPaddingRole = Qt::UserRole;

  explicit ShownTableWidget(const char* name, QWidget* parent = nullptr);

  void Show(const workbench::ShownTable& table);
  // Keeps the widget exactly as high and at least as wide as its header and rows (a short table
  // of fixed length that needs no scroll bars).
  void SetFitsItsRows(bool fits) {
    m_fitsItsRows = fits;
    setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }

  // The text of a cell under the header caption `column`; empty when there is no such column.
  QString Text(int row, const QString& column) const;
  int ColumnOf(const QString& caption) const;

  // The selected cells (the whole table when none is) with their columns' heading, as
  // tab-separated text (workbench::ShownTableText): what Ctrl+C and the context menu's 复制
  // put on the clipboard.
  QString SelectedText() const;
  void CopySelection();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool m_fitsItsRows = false;
  workbench::ShownTable m_table;
};

// Rows as high as the font needs and no higher, so that a table shows as many as it can.
void UseCompactRows(QTableView* table);

// The colours of a tone: the background (none for plain cells) and the text.
QColor ToneBackground(workbench::CellTone tone);
QColor ToneText(workbench::CellTone tone);

}  // namespace ui
