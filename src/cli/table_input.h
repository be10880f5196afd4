// Reads the data table from text: one table row per line, X and Y separated by a tab or, on a
// line without a tab, by blanks. A first line that is exactly the copy command's header "x\ty"
// is skipped.
#pragma once

#include <QIODevice>
#include <QString>
#include <optional>
#include <vector>

#include "core/table/data_table.h"

namespace cli {

// No table row is anywhere near this long; a longer line is rejected as soon as it is seen.
inline constexpr qint64 kMaxLineBytes = 64 * 1024;

struct TableInput {
  std::optional<core::DataTable> table;
  QString error;  // set when table is empty: a line past the table's last row, or a line too long
};

// Reads the lines of input (UTF-8; a line ends at a line feed, a carriage return before it
// dropped; text after the last line feed is one more line) up to the end, the first line past
// the table's 127 rows, or the first line longer than kMaxLineBytes, whichever comes first: the
// memory taken stays bounded whatever the input holds. The excluded rows (1..127) are marked.
TableInput ReadTable(QIODevice& input, const std::vector<int>& excludedRows);

}  // namespace cli
