#include "cli/table_input.h"

#include <QRegularExpression>

#include "app/core/clipboard_text.h"

namespace cli {
namespace {

// The X and Y texts of one line: split at tabs as a paste does, or at runs of blanks.
std::pair<QString, QString> RowFields(const QString& line) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList fields = line.contains(QLatin1Char('\t'))
                                 ? line.split(QLatin1Char('\t'))
                                 : line.trimmed().split(blanks, Qt::SkipEmptyParts);
  return {fields.value(0), fields.value(1)};
}

}  // namespace

TableInput ReadTableText(const QString& text, const std::vector<int>& excludedRows) {
  const QStringList lines = core::TablePasteLines(text);
  if (lines.size() > core::DataTable::kLastRow) {
    return {std::nullopt, QStringLiteral("the table holds at most %1 rows; the input has %2")
                              .arg(core::DataTable::kLastRow)
                              .arg(lines.size())};
  }
  core::DataTable table;
  for (int i = 0; i < lines.size(); ++i) {
    const auto [x, y] = RowFields(lines.at(i));
    table.SetCell(core::DataTable::kXColumn, i + 1, x);
    table.SetCell(core::DataTable::kYColumn, i + 1, y);
  }
  for (const int row : excludedRows) {
    if (row > core::DataTable::kLastRow) {
      return {std::nullopt, QStringLiteral("--exclude: row %1 is beyond the table").arg(row)};
    }
    if (!table.IsExcluded(row)) table.ToggleExclusion(row);
  }
  return {table, QString()};
}

}  // namespace cli
