#include "cli/table_input.h"

#include <algorithm>

#include "core/table/clipboard_text.h"
#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"

namespace cli {
namespace {

TableInput Rejected(const QString& error) { return {std::nullopt, error}; }

QString TooLongText(qint64 lineNumber) {
  return QStringLiteral("line %1 is longer than %2 bytes").arg(lineNumber).arg(kMaxLineBytes);
}

// The X and Y texts of one line: split at tabs as a paste does, or at runs of blanks.
std::pair<QString, QString> RowFields(QStringView line) {
  if (line.contains(u'\t')) {
    const qsizetype tab = line.indexOf(u'\t');
    const qsizetype second = line.indexOf(u'\t', tab + 1);
    return {line.left(tab).toString(),
            line.sliced(tab + 1, (second < 0 ? line.size() : second) - tab - 1).toString()};
  }
  const plate::LineFields fields = plate::SplitBlankFields(line, 2);
  return {fields.Fields.value(0), fields.Fields.value(1)};
}

struct TableRow {
  qint64 Line = 0;
  QString X, Y;
};

// The cell in the table's syntax; an error when it reads both ways, or holds a point where
// commas are the decimal mark.
std::optional<QString> WithMark(QString& cell, core::DecimalMark mark, qint64 line) {
  const QString trimmed = core::TrimBlanks(cell);
  const core::DecimalCell read = core::ReadDecimalCell(trimmed, mark);
  if (read.Undecided) {
    return QStringLiteral(
               "line %1: \"%2\" may be %3 or %4: nothing else in the table shows its decimal "
               "mark; say --decimal comma or --decimal point")
        .arg(line)
        .arg(trimmed, core::DecimalReading(trimmed), core::ThousandsReading(trimmed));
  }
  if (mark != core::DecimalMark::Comma) return std::nullopt;
  if (read.Value) {
    cell.replace(u',', u'.');
  } else if (core::ParseNumber(trimmed)) {
    return QStringLiteral("line %1: \"%2\" is not a number with a decimal comma")
        .arg(line)
        .arg(trimmed);
  }
  return std::nullopt;
}

}  // namespace

TableInput ReadTableText(QStringView text,
                         const std::vector<int>& excludedRows,
                         core::DecimalChoice decimal) {
  std::vector<TableRow> rows;
  core::DecimalTally tally;
  qint64 lineNumber = 0;
  for (qsizetype at = 0; at < text.size();) {
    qsizetype end = text.indexOf(u'\n', at);
    if (end < 0) end = text.size();
    QStringView line = text.sliced(at, end - at);
    // A carriage return ends a line only before a line feed; a lone one stays in its cell.
    if (end < text.size() && line.endsWith(u'\r')) line.chop(1);
    at = end + 1;
    ++lineNumber;
    if (line.size() > kMaxLineBytes / 3 && line.toUtf8().size() > kMaxLineBytes)
      return Rejected(TooLongText(lineNumber));
    if (lineNumber == 1 && core::IsTableCopyHeader(line.toString())) continue;
    if (static_cast<int>(rows.size()) >= core::DataTable::kLastRow) {
      return Rejected(QStringLiteral("line %1: the table holds at most %2 rows")
                          .arg(lineNumber)
                          .arg(core::DataTable::kLastRow));
    }
    auto [x, y] = RowFields(line);
    tally.Add(core::TrimBlanks(x));
    tally.Add(core::TrimBlanks(y));
    rows.push_back({lineNumber, std::move(x), std::move(y)});
  }
  const core::DecimalMark mark = tally.Mark(decimal);
  core::DataTable table;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    TableRow& row = rows[r];
    for (QString* cell : {&row.X, &row.Y}) {
      if (const std::optional<QString> error = WithMark(*cell, mark, row.Line))
        return Rejected(*error);
    }
    const int tableRow = static_cast<int>(r) + 1;
    table.SetCell(core::DataTable::kXColumn, tableRow, row.X);
    table.SetCell(core::DataTable::kYColumn, tableRow, row.Y);
  }
  for (const int excluded : excludedRows) {
    if (!table.IsExcluded(excluded)) table.ToggleExclusion(excluded);
  }
  return {table, QString()};
}

TableInput ReadTable(QIODevice& input,
                     const std::vector<int>& excludedRows,
                     core::DecimalChoice decimal,
                     qint64 limit) {
  // The raw lines first, up to what decides the table, then the decoding of them all: the
  // encoding is a property of the whole text.
  QByteArray raw;
  bool wide = false;  // NUL bytes: UTF-16, whose line feeds are not single bytes
  // Each line is read into one buffer kept from line to line: readLine(maxSize) would allocate
  // (and the system map) a buffer of the largest size afresh for every line.
  QByteArray line;
  for (qint64 lineNumber = 1;; ++lineNumber) {
    line.resize(kMaxLineBytes + 4);  // the longest line read, its line end, one more and a NUL
    const qint64 read = input.readLine(line.data(), line.size());
    line.resize(std::max<qint64>(read, 0));  // keeps the buffer's room
    if (line.isEmpty()) break;
    wide = wide || line.contains('\0');
    qsizetype length = line.size();
    if (line.endsWith('\n')) length -= line.endsWith("\r\n") ? 2 : 1;
    if (length > kMaxLineBytes) return Rejected(TooLongText(lineNumber));
    raw += line;
    if (raw.size() > limit) {
      core::FileRead tooLarge;
      tooLarge.Problem = core::FileProblem::TooLarge;
      tooLarge.Limit = limit;
      return Rejected(QStringLiteral("standard input: ") + core::FileProblemText(tooLarge));
    }
    // The header and one line past the last row are all it takes to reject a longer table.
    if (!wide && lineNumber > core::DataTable::kLastRow + 1) break;
  }
  return ReadTableText(core::DecodeText(raw).Text, excludedRows, decimal);
}

}  // namespace cli
