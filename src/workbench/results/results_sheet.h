// The samples' results as a table for a spreadsheet or a LIMS, one row per sample and dilution:
// its name, its wells' responses side by side (a reader's text such as "OVRFLW" where a well had
// no number), the dilution, then the results (mean response, CV, the concentration on the curve,
// the reported concentration as the window shows it: "<7.8125", ">10000", "曲线不接受" or the
// number, the 95 % interval with an open end empty, the flags, and the result of the sample's
// dilution series). The wells and the dilutions in their shortest exact form; the results too in
// the CSV, as the window writes its columns in the clipboard's text (shown_numbers.h); absent
// numbers as empty cells, a header line. Its columns are named so that the samples reader takes the
// table back as the wells it came from (ReadSampleRows: Text for the tab-separated text, Csv for
// the file).
#pragma once

#include <QByteArray>
#include <QString>

#include "assay/assay_result.h"

namespace workbench {

// Tab-separated, lines ending in CR LF: the clipboard text, results with `digits` significant
// digits.
QString ResultsSheetText(const assay::AssayResult& result, int digits);

// Comma-separated with quoted fields where needed, lines ending in CR LF, UTF-8 with a byte
// order mark so that a spreadsheet reads the Chinese header and names right.
QByteArray ResultsSheetCsv(const assay::AssayResult& result);

}  // namespace workbench
