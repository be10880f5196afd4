// The cells of one line of a plate text or a small table: fields between separators, each
// trimmed of blanks, a field in double quotes taken as it stands (a doubled quote is one quote),
// as spreadsheets write CSV.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <limits>
#include <optional>

namespace plate {

// No line of a plate or a table needs more fields than a 384-well row with its heading: their
// readers keep this many, however long the line is, and note whether anything fills the rest.
inline constexpr int kMostFields = 64;

struct LineFields {
  QStringList Fields;         // the first `most` fields
  int UnterminatedQuote = 0;  // 1-based field whose opening quote is never closed; 0 when none
  int FilledBeyond = 0;       // 1-based field of the first filled one past them; 0 when none
};

LineFields SplitLineFields(QStringView line,
                           QChar separator,
                           int most = std::numeric_limits<int>::max());

// The fields of a line separated by runs of blanks (characters of code 32 or less), blanks at
// either end ignored; bounded as SplitLineFields.
LineFields SplitBlankFields(QStringView line, int most = std::numeric_limits<int>::max());

// The first of TAB, ';' and ',' that appears outside quotes on the line, in that order of
// preference; nothing when none does.
std::optional<QChar> FindSeparator(QStringView line);

// The lines of a text one by one, without copies: split at CR LF, LF or CR, a leading byte
// order mark skipped. After the last line end comes one more line, empty when the text ends
// there.
class TextLineReader {
 public:
  explicit TextLineReader(QStringView text);
  // The next line without its end; false after the last one.
  bool Next(QStringView& line);
  // The 1-based number of the line Next gave last.
  int Number() const { return m_number; }

 private:
  QStringView m_text;
  qsizetype m_at = 0;
  int m_number = 0;
  bool m_done = false;
};

// No character above code 32 (the plate readers' blank line).
bool IsBlankLine(QStringView line);

// A field as a TAB-separated line holds it: in quotes (a quote doubled) when it holds a TAB, a
// quote or a line break; SplitLineFields reads it back.
QString QuotedField(const QString& field);

}  // namespace plate
