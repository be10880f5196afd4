// Rows of unknown samples from text, one well per line: name, response and an optional dilution
// factor (default 1). The same reader serves the command line's --samples file, text pasted into
// the results window and the results window's own CSV, so the rows are parsed one way only.
//
// Lines end in CR LF, LF or CR; blank lines and lines starting with "#" are skipped. In text,
// the fields of a line are separated by TABs, or on a line without a TAB by blanks (the name then
// cannot hold a blank); in CSV by commas (quoted fields as spreadsheets write them).
//
// Header: a first line is a header when every field is a known column name, without regard to
// case: the sample (名称, 样品, 样品名, Name, Sample, ID), a response (响应, 读数, 反应值, OD,
// Response, Signal, Y, each optionally followed by a number: 反应值2, OD 1; or "responses", a cell
// of several wells' responses separated by blanks), the dilution (稀释, 稀释倍数, Dilution, Dil,
// DF, Factor), or one of the result columns our own tables write (平均反应值, 报告浓度, …, plate,
// mean response, flags, wells, …, a unit in parentheses after a concentration's), which are
// skipped. With a header the columns
// come in any order; each non-empty response cell of a line is one well, so that a table with one
// row per sample and its replicate wells side by side reads back as wells (the results window's
// copy and CSV are such tables). A first line that is not data and names one of these columns but
// also another name is an error naming that name: no column is ever dropped unseen. Without a
// header the columns are name, response, dilution.
//
// Numbers: the data table's syntax, in text with a decimal point or a decimal comma, by the
// evidence of the cells as the plate readers take it (core/table/decimal_mark.h): a comma or a
// point that no thousands separator can be proves its mark, and the text's numbers are read with
// it; where nothing proves a mark, the mark chosen (--decimal) settles a cell that reads both
// ways ("782,758"), and without a choice such a cell is an error that names it and asks for the
// mark. A line whose numbers read under either mark is data, never a header. A text whose cells
// prove both marks is an error naming the first line whose mark differs. CSV numbers take the
// decimal point.
//
// A response that is a plate reader's text for a well without a number ("OVRFLW", "Masked", see
// reader_texts.h) is a well without a reading, kept with its text.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "core/table/decimal_mark.h"

namespace assay {

enum class SampleRowsSyntax { Text, Csv };

enum class SampleRowError {
  None,
  // Of one line.
  MissingResponse,   // a name alone
  BadResponse,       // the response is neither a number nor a reader's text
  BadDilution,       // the dilution is not a number above 0
  UndecidedDecimal,  // the response or the dilution reads both ways, and nothing settles the mark
  ExtraFields,       // more than three fields
  EmptyName,
  // Of the whole text: nothing of it is read.
  UnknownColumn,      // the header names a column none of ours (Subject)
  ColumnTwice,        // the header names the sample or the dilution twice (Subject: the second)
  NoNameColumn,       // the header names no column for the sample
  NoResponseColumn,   // nor for a response
  MixedDecimalMarks,  // Line uses the other decimal mark than OtherLine
};

struct SampleRows {
  std::vector<SampleInput> Wells;  // in text order; empty after an error
  SampleRowError Error = SampleRowError::None;
  int ErrorLine = 0;  // 1-based line of the first bad line
  QString ErrorText;  // e.g. "line 4: the response \"abc\" is not a number"
};

// The wells of the text, or its first error.
SampleRows ReadSampleRows(const QString& text,
                          SampleRowsSyntax syntax,
                          core::DecimalChoice decimal = core::DecimalChoice::Evidence);

// One well of the text read on its own: its fields and its well, or why it has none. A line of
// a table with named columns gives one per response cell.
struct SampleLine {
  int Line = 0;  // 1-based line of the text
  // The fields as written, blanks around them removed; numbers read with decimal commas have
  // them turned into decimal points. Fields beyond the third are dropped (ExtraFields).
  QString Name, Response, Dilution;
  std::optional<SampleInput> Well;  // when the fields are good
  SampleRowError Error = SampleRowError::None;
  QString ErrorText;  // as ReadSampleRows words it
};

struct SampleLines {
  std::vector<SampleLine> Lines;  // empty after an error of the whole text
  // An error of the whole text (its header or its decimal marks).
  SampleRowError Error = SampleRowError::None;
  int ErrorLine = 0;
  int OtherLine = 0;  // MixedDecimalMarks: the first line with the other mark
  QString Subject;    // the column name an error names
  QString ErrorText;  // in English, e.g. "line 1: \"Wert\" is not a column name (…)"
};

// Every well of the text, each read on its own, so that a bad line stops nothing; only a header
// or decimal marks that cannot be read stop the whole text.
SampleLines ReadSampleLines(const QString& text,
                            SampleRowsSyntax syntax,
                            core::DecimalChoice decimal = core::DecimalChoice::Evidence);

enum class SampleField { Name, Response, Dilution };

// One field checked on its own by the rules of a line, read with `mark`, into `well`: a name not
// empty, a response that is a number (or a reader's text, which goes to well.Unread), a dilution
// that is a number above 0. The field's error, None when it is good.
SampleRowError CheckSampleField(SampleField field,
                                const QString& text,
                                core::DecimalMark mark,
                                SampleInput& well);

}  // namespace assay
