#include "cli/table_input.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/table/clipboard_text.h"

namespace cli {
namespace {

enum class LineRead { Line, End, TooLong };

// The next line of input without its line end. At most kMaxLineBytes, the two bytes of a line end
// and one more are read: a longer line is known to be too long without the rest being read. The
// line is read into `line`'s own buffer, kept from line to line: readLine(maxSize) would allocate
// (and the system map) a buffer of the largest size afresh for every line.
LineRead NextLine(QIODevice& input, QByteArray& line) {
  line.resize(kMaxLineBytes + 4);  // room for the bytes read and readLine's terminating NUL
  const qint64 read = input.readLine(line.data(), line.size());
  line.resize(std::max<qint64>(read, 0));  // keeps the buffer for the next line
  if (line.isEmpty()) return LineRead::End;
  if (line.endsWith('\n')) {
    line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
  }
  return line.size() > kMaxLineBytes ? LineRead::TooLong : LineRead::Line;
}

// The X and Y texts of one line: split at tabs as a paste does, or at runs of blanks.
std::pair<QString, QString> RowFields(const QString& line) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList fields = line.contains(QLatin1Char('\t'))
                                 ? line.split(QLatin1Char('\t'))
                                 : line.trimmed().split(blanks, Qt::SkipEmptyParts);
  return {fields.value(0), fields.value(1)};
}

TableInput Rejected(const QString& error) { return {std::nullopt, error}; }

}  // namespace

TableInput ReadTable(QIODevice& input, const std::vector<int>& excludedRows) {
  core::DataTable table;
  int row = 0;
  QByteArray bytes;
  for (qint64 lineNumber = 1;; ++lineNumber) {
    const LineRead read = NextLine(input, bytes);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      return Rejected(
          QStringLiteral("line %1 is longer than %2 bytes").arg(lineNumber).arg(kMaxLineBytes));
    }
    const QString line = QString::fromUtf8(bytes);
    if (lineNumber == 1 && core::IsTableCopyHeader(line)) continue;
    if (++row > core::DataTable::kLastRow) {
      return Rejected(QStringLiteral("line %1: the table holds at most %2 rows")
                          .arg(lineNumber)
                          .arg(core::DataTable::kLastRow));
    }
    const auto [x, y] = RowFields(line);
    table.SetCell(core::DataTable::kXColumn, row, x);
    table.SetCell(core::DataTable::kYColumn, row, y);
  }
  for (const int excluded : excludedRows) {
    if (!table.IsExcluded(excluded)) table.ToggleExclusion(excluded);
  }
  return {table, QString()};
}

}  // namespace cli
