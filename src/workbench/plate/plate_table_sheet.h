// One of the small tables of the import dialog (the standards' concentrations, the dilutions,
// the QCs' nominal concentrations) as rows of two cells, name and value, held as typed or
// pasted. Its text for the table readers has one line per row, so that a rejection's line is
// the row; a row without a value is no entry. The rows follow the layout: each name it uses has
// its row, in the layout's order, ahead of the other rows that hold a value.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "plate/read/plate_layout.h"

namespace workbench {

enum class PlateTableKind { Standards, Dilutions, Qcs };

class PlateTableSheet {
 public:
  static constexpr int kName = 0;
  static constexpr int kValue = 1;
  static constexpr int kColumnCount = 2;

  explicit PlateTableSheet(PlateTableKind kind) : m_kind(kind) {}

  PlateTableKind Kind() const { return m_kind; }
  // Rows up to the last one holding text.
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  // Empty beyond the rows held.
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  void Clear() { m_rows.clear(); }

  struct PasteSummary {
    int Rows = 0;             // rows written
    int LinesWithExtras = 0;  // lines with more than a name and a value
  };
  // A table's text (a file's, a spreadsheet's: see ReadTableLines) written into whole rows from
  // `row` on, over what is there.
  PasteSummary Paste(int row, const QString& text);

  // The text the table readers take, with TableHeader::None.
  QString Text() const;

  // The names this table's kind takes from a layout, in the layout's order: the standard levels
  // ascending, the QCs, or the samples and QCs by their first well.
  QStringList NamesIn(const plate::PlateLayout& layout) const;
  // A row for each of the names, in their order (a row already there moves up, a new one is
  // empty), then the other rows that hold a value, in their order.
  void FollowNames(const QStringList& names);

  // The row that holds the entry for a label (standard levels match by number); -1 when none.
  int RowOf(const QString& label) const;

  friend bool operator==(const PlateTableSheet&, const PlateTableSheet&) = default;

 private:
  using Row = std::array<QString, kColumnCount>;
  bool SameEntry(const QString& a, const QString& b) const;
  void DropTrailingBlankRows();

  PlateTableKind m_kind;
  std::vector<Row> m_rows;
};

}  // namespace workbench
