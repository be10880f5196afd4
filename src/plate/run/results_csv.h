// The results of a run as a table for a spreadsheet or a LIMS, one row per sample (and QC) and
// dilution, the same columns wherever it is written: the command line's --csv (of a table or of
// a day's plates) and the results window's 另存为CSV and 复制结果.
//   plate, name, responses (the wells' responses as entered, a reader's text such as OVRFLW for
//   a well without a number, separated by blanks), mean response, cv %, concentration, dilution,
//   reported ("<7.8125", ">10000", "curve rejected" or the number), ci low, ci high (an open end
//   empty), flags, wells (the plate's wells of the sample), nominal, recovery %, qc (pass or
//   fail, for a QC), curve and qc run (accepted or rejected), weighting, lloq, uloq, unit,
//   series reported (the result of the sample's dilution series), error (why a plate gave no
//   results).
// With a unit the headings of the concentrations name it: "concentration (pg/mL)". Numbers in
// their shortest exact form, absent ones empty; a text cell that a spreadsheet would take for a
// formula gets a leading apostrophe (assay::SpreadsheetText), in the CSV and in the tab-separated
// text alike, while a number stays a number. The samples reader takes the table back as the
// wells it came from (the responses column lists them).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "assay/assay_result.h"
#include "plate/qc/qc_results.h"

namespace plate {

struct ResultsRun {
  QString Plate;                              // the plate's file; empty for a table's run
  const assay::AssayResult* Assay = nullptr;  // nullptr: the run gave no results (Error)
  std::optional<QcVerdict> Qc;                // the QCs among the samples, when there are any
  std::vector<std::pair<QString, QStringList>> Wells;  // the wells of each name on the plate
  QString Unit;
  QString Error;
};

QStringList ResultsHeader(const QString& unit);
// The rows' cells as texts, before any quoting.
std::vector<QStringList> ResultsRows(const ResultsRun& run);

// A CSV line per row (cells quoted where CSV needs it), each ending in CR LF.
QString ResultsCsvLines(const std::vector<QStringList>& rows);
// The lines of ResultsRows(run) so, as UTF-8, written straight from the results.
QByteArray ResultsCsvRows(const ResultsRun& run);
// The header and the rows as a CSV file: UTF-8 with a byte order mark (so that a spreadsheet
// reads Chinese names right), CR LF line ends.
QByteArray ResultsCsv(const ResultsRun& run);
// The same as tab-separated text, a tab or line break inside a cell made a blank: the clipboard.
QString ResultsTsv(const ResultsRun& run);

}  // namespace plate
