// The cells of a reader file as one sheet: a text's lines split at its separator, or one
// worksheet of a workbook. Rows and columns count from 0; a row holds its cells up to its last
// filled one, each trimmed of blanks. The sheets of one file hold at most kMaxReaderCells cells,
// the empty ones between filled ones included, so that a file cannot fill the memory.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace plate {

inline constexpr qsizetype kMaxReaderCells = 2'000'000;

struct ReaderSheet {
  QString Name;  // the worksheet's name; empty for a text
  std::vector<QStringList> Rows;

  // Empty outside the rows and cells held.
  QString Cell(qsizetype row, qsizetype column) const {
    if (row < 0 || column < 0 || row >= static_cast<qsizetype>(Rows.size())) return {};
    const QStringList& cells = Rows[static_cast<std::size_t>(row)];
    return column < cells.size() ? cells[column] : QString();
  }
  qsizetype RowCount() const { return static_cast<qsizetype>(Rows.size()); }
  qsizetype Width(qsizetype row) const { return Rows[static_cast<std::size_t>(row)].size(); }
  bool BlankRow(qsizetype row) const {
    for (const QString& cell : Rows[static_cast<std::size_t>(row)]) {
      if (!cell.isEmpty()) return false;
    }
    return true;
  }
};

}  // namespace plate
