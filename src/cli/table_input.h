// Reads the data table from text: one table row per line, X and Y separated by a tab or, on a
// line without a tab, by blanks. A first line that is exactly the copy command's header "x\ty"
// is skipped.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/core/data_table.h"

namespace cli {

struct TableInput {
  std::optional<core::DataTable> table;
  QString error;  // set when table is empty: more rows than the table holds, or a bad exclusion
};

TableInput ReadTableText(const QString& text, const std::vector<int>& excludedRows);

}  // namespace cli
