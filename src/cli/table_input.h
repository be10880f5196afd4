// Reads the data table from text: one table row per line, X and Y separated by a tab or, on a
// line without a tab, by blanks. A first line that is exactly the copy command's header "x\ty"
// is skipped. The text is decoded as every input is (core::DecodeText), and its decimal mark is
// the one its cells prove (core/table/decimal_mark.h) or the one given: decimal commas become
// points in the table's cells.
#pragma once

#include <QIODevice>
#include <QString>
#include <optional>
#include <vector>

#include "core/files/text_file.h"
#include "core/table/data_table.h"
#include "core/table/decimal_mark.h"

namespace cli {

// No table row is anywhere near this long; a longer line is rejected as soon as it is seen.
inline constexpr qint64 kMaxLineBytes = 64 * 1024;

struct TableInput {
  std::optional<core::DataTable> table;
  QString error;  // set when table is empty: a line past the table's last row, a line too long,
                  // a cell that reads both ways, or input larger than the limit
};

// Reads the lines of input (a line ends at a line feed, a carriage return before it dropped;
// text after the last line feed is one more line) up to the end, the first line past the
// table's 127 rows, or the first line longer than kMaxLineBytes, whichever comes first: the
// memory taken stays bounded whatever the input holds. (Text with NUL bytes, UTF-16, is read to
// its end, within the limit of bytes.) The excluded rows (1..127) are marked.
TableInput ReadTable(QIODevice& input,
                     const std::vector<int>& excludedRows,
                     core::DecimalChoice decimal = core::DecimalChoice::Evidence,
                     qint64 limit = core::kDefaultInputLimit);

// The same from a text already decoded (a file's).
TableInput ReadTableText(QStringView text,
                         const std::vector<int>& excludedRows,
                         core::DecimalChoice decimal = core::DecimalChoice::Evidence);

}  // namespace cli
