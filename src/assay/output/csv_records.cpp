#include "assay/output/csv_records.h"

namespace assay {

namespace {

constexpr QChar kByteOrderMark = QChar(0xFEFF);

// A formula's first character, after any apostrophes (so that a text that already starts with
// an apostrophe and a formula's character gets one more, and reads back as it was).
bool StartsFormula(QStringView text) {
  qsizetype at = 0;
  while (at < text.size() && text[at] == u'\'') ++at;
  if (at == text.size()) return false;
  const QChar c = text[at];
  return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

}  // namespace

QString SpreadsheetText(const QString& text) { return StartsFormula(text) ? u'\'' + text : text; }

QString FromSpreadsheetText(const QString& cell) {
  return cell.startsWith(u'\'') && StartsFormula(cell) ? cell.sliced(1) : cell;
}

std::vector<CsvRecord> ReadCsvRecords(const QString& text) {
  std::vector<CsvRecord> records;
  qsizetype i = text.startsWith(kByteOrderMark) ? 1 : 0;
  int line = 1;
  while (i < text.size()) {
    CsvRecord record{line, {}};
    QString field;
    bool quoted = false;
    bool recordEnded = false;
    while (i < text.size() && !recordEnded) {
      const QChar c = text[i++];
      if (quoted) {
        if (c == u'"' && i < text.size() && text[i] == u'"') {
          field += u'"';
          ++i;
        } else if (c == u'"') {
          quoted = false;
        } else {
          if (c == u'\n') ++line;
          field += c;
        }
      } else if (c == u'"') {
        quoted = true;
      } else if (c == u',') {
        record.Fields << FromSpreadsheetText(field);
        field.clear();
      } else if (c == u'\n' || c == u'\r') {
        // CR LF, LF or CR alone ends the record.
        if (c == u'\r' && i < text.size() && text[i] == u'\n') ++i;
        ++line;
        recordEnded = true;
      } else {
        field += c;
      }
    }
    record.Fields << FromSpreadsheetText(field);
    records.push_back(record);
  }
  return records;
}

QString CsvField(const QString& text) {
  QString field = SpreadsheetText(text);
  if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
      !field.contains(u'\r')) {
    return field;
  }
  return u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace assay
