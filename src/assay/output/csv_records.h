// Comma-separated values as spreadsheets write and read them (RFC 4180): fields separated by
// commas, a field in double quotes may hold commas, quotes (doubled) and line breaks.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace assay {

struct CsvRecord {
  int Line = 0;  // 1-based line of the text on which the record starts
  QStringList Fields;
};

// Every record of the text, blank lines included as records with one empty field. Lines end in
// CR LF, LF or CR; a UTF-8 byte order mark at the start is skipped. An unterminated quote runs to
// the end of the text.
std::vector<CsvRecord> ReadCsvRecords(const QString& text);

// The field as a CSV cell: quoted, its quotes doubled, when it holds a comma, a quote or a line
// break; otherwise as it is.
QString CsvField(const QString& text);

}  // namespace assay
