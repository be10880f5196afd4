// The cells of one line of a plate text or a small table: fields between separators, each
// trimmed of blanks, a field in double quotes taken as it stands (a doubled quote is one quote),
// as spreadsheets write CSV.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace plate {

struct LineFields {
  QStringList Fields;
  int UnterminatedQuote = 0;  // 1-based field whose opening quote is never closed; 0 when none
};

LineFields SplitLineFields(QStringView line, QChar separator);

// The first of TAB, ';' and ',' that appears outside quotes on the line, in that order of
// preference; nothing when none does.
std::optional<QChar> FindSeparator(QStringView line);

// The lines of a text, split at CR LF, LF or CR, without a leading byte-order mark.
QStringList TextLines(const QString& text);

// A field as a TAB-separated line holds it: in quotes (a quote doubled) when it holds a TAB, a
// quote or a line break; SplitLineFields reads it back.
QString QuotedField(const QString& field);

// A number in the data table's syntax, with a decimal comma read as a point when
// decimalComma; nothing for any other text, an empty one included.
std::optional<double> CellNumber(const QString& cell, bool decimalComma);

}  // namespace plate
