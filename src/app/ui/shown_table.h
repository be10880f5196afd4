// A read-only table widget showing an assay::ShownTable: texts, right-aligned numbers, tones as
// colours, every column as wide as its widest cell or header.
#pragma once

#include <QTableWidget>

#include "assay/result_tables.h"

namespace ui {

class ShownTableWidget : public QTableWidget {
  Q_OBJECT

 public:
  explicit ShownTableWidget(const char* name, QWidget* parent = nullptr);

  void Show(const assay::ShownTable& table);

  // The text of a cell under the header caption `column`; empty when there is no such column.
  QString Text(int row, const QString& column) const;
  int ColumnOf(const QString& caption) const;
};

// The colours of a tone: the background (none for plain cells) and the text.
QColor ToneBackground(assay::CellTone tone);
QColor ToneText(assay::CellTone tone);

}  // namespace ui
