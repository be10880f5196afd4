// Rows of unknown samples from text, one well per line: name, response and an optional dilution
// factor (default 1). The same reader serves the command line's --samples file (strict), text
// pasted into the results window (lenient) and the results window's own CSV (csv), so the rows
// are parsed one way only.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "assay/assay_result.h"

namespace assay {

enum class SampleRowsSyntax {
  // name TAB response [TAB dilution]; blank lines and lines starting with "#" skipped; numbers
  // in the data table's syntax (decimal point "."); CR LF or LF.
  Strict,
  // The same, and also: fields separated by blanks on a line without a TAB (the name then
  // cannot hold a blank), a first line whose response is not a number taken as a header and
  // skipped, and decimal commas when no response or dilution in the text has a decimal point.
  // A first line that names its columns (see below) is read by those names.
  Lenient,
  // Comma-separated values (quoted fields as spreadsheets write them), decimal point "."; a
  // header line as for Lenient.
  Csv,
};

// A header line names its columns when one of its fields names the sample ("样品", "样品名",
// "名称", "name", "sample") and at least one names a response ("反应值", "response" or "OD",
// each optionally followed by a number, as "反应值2"); "稀释倍数", "稀释" or "dilution" names the
// dilution. Every other column is ignored, each non-empty response cell of a line is one well,
// so a table with one row per sample and its replicate wells side by side reads back as wells
// (the results window's copy and CSV are such tables). Names match without regard to case.

enum class SampleRowError {
  None,
  MissingResponse,  // a name alone
  BadResponse,      // the response is not a number
  BadDilution,      // the dilution is not a number above 0
  ExtraFields,      // more than three fields
  EmptyName,
  DilutionDiffers,  // a well of a sample named before, with another dilution
};

struct SampleRows {
  std::vector<SampleInput> Wells;  // in text order; empty after an error
  SampleRowError Error = SampleRowError::None;
  int ErrorLine = 0;  // 1-based line of the first bad line
  QString ErrorText;  // e.g. "line 4: the response \"abc\" is not a number"
};

SampleRows ReadSampleRows(const QString& text, SampleRowsSyntax syntax);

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

// Every well of the text, each read on its own, so that a bad line stops nothing. Whether a well
// repeats a sample with another dilution (DilutionDiffers) is left to the caller.
std::vector<SampleLine> ReadSampleLines(const QString& text, SampleRowsSyntax syntax);

enum class SampleField { Name, Response, Dilution };

// One field checked on its own by the rules of a line: a name not empty, a response that is a
// number, a dilution that is a number above 0. The field's error, None when it is good; `value`
// receives the number.
SampleRowError CheckSampleField(SampleField field,
                                const QString& text,
                                bool decimalComma,
                                double& value);

}  // namespace assay
