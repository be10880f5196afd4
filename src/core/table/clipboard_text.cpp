#include "core/table/clipboard_text.h"

namespace core {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kTab = u'\t';
const QString kTableCopyHeader = QStringLiteral("x\ty");

}  // namespace

bool IsTableCopyHeader(QStringView line) { return line == kTableCopyHeader; }

QString TableCopyText(const DataTable& table, const Preferences& settings) {
  QString text = kTableCopyHeader + kLineEnd;
  const int lastRow = LastUsedRow(table);
  for (int row = 1; row <= lastRow; ++row) {
    text += CellCopyText(table, settings, DataTable::kXColumn, row) + kTab +
            CellCopyText(table, settings, DataTable::kYColumn, row) + kLineEnd;
  }
  return text;
}

QString ListCopyText(const QString& caption0,
                     const QString& caption1,
                     const std::vector<std::pair<QString, QString>>& rows) {
  QString text = caption0 + kTab + caption1 + kLineEnd;
  for (const auto& [first, second] : rows) text += first + kTab + second + kLineEnd;
  return text;
}

QStringList SplitClipboardLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\n') continue;
    const qsizetype end = (i > start && text[i - 1] == u'\r') ? i - 1 : i;
    lines.append(text.mid(start, end - start));
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

QStringList TablePasteLines(const QString& text) {
  QStringList lines = SplitClipboardLines(text);
  if (!lines.isEmpty() && IsTableCopyHeader(lines.first())) lines.removeFirst();
  return lines;
}

void PasteIntoTable(DataTable& table, int row, const QString& clipboardText) {
  const QStringList lines = TablePasteLines(clipboardText);
  const int count = static_cast<int>(lines.size());
  if (count == 0) return;
  if (row + count <= DataTable::kLastRow) table.MoveRowsDown(row, count);
  for (int i = 0; i < count && row + i <= DataTable::kLastRow; ++i) {
    const QStringList fields = lines[i].split(kTab);
    table.SetCell(DataTable::kXColumn, row + i, fields[0]);
    table.SetCell(DataTable::kYColumn, row + i, fields.size() > 1 ? fields[1] : QString());
    table.SetExcluded(row + i, false);
  }
}

QStringList SplitListEntries(const QString& text) {
  QStringList entries;
  QString entry;
  for (const QChar c : text) {
    if (c.unicode() > 32) {
      entry += c;
    } else if (!entry.isEmpty()) {
      entries.append(entry);
      entry.clear();
    }
  }
  if (!entry.isEmpty()) entries.append(entry);
  return entries;
}

}  // namespace core
