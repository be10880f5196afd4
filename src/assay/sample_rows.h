// Rows of unknown samples from text, one well per line: name, response and an optional dilution
// factor (default 1). The same reader serves the command line's --samples file (strict) and
// text pasted into the results window (lenient), so the rows are parsed one way only.
#pragma once

#include <QString>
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
  Lenient,
};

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

}  // namespace assay
