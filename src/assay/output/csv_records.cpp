#include "assay/output/csv_records.h"

namespace assay {

namespace {

constexpr QChar kByteOrderMark = QChar(0xFEFF);

}  // namespace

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
        record.Fields << field;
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
    record.Fields << field;
    records.push_back(record);
  }
  return records;
}

QString CsvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r')) {
    return text;
  }
  QString quoted = text;
  return u'"' + quoted.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace assay
