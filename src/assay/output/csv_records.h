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
// the end of the text. A field that SpreadsheetText guarded reads back without its apostrophe.
std::vector<CsvRecord> ReadCsvRecords(const QString& text);

// A text cell (a name, a label, a file name, a flag, an error) as a spreadsheet must get it: a
// leading apostrophe before '=', '+', '-', '@', TAB or CR, which would otherwise start a formula
// that the spreadsheet runs when the file is opened (OWASP's advice against CSV injection); any
// other text as it is. Every CSV we write and the results window's copy pass their text cells
// through it; a number cell never does, so that -0.5 stays a number.
QString SpreadsheetText(const QString& text);
// The text of such a cell again: the apostrophe dropped where SpreadsheetText put one.
QString FromSpreadsheetText(const QString& cell);

// The text cell as a CSV field: SpreadsheetText, then quoted, its quotes doubled, when it holds
// a comma, a quote or a line break.
QString CsvField(const QString& text);

}  // namespace assay
