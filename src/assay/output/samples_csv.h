// The samples table as CSV for a spreadsheet (--csv): name, mean response, CV, concentration,
// dilution, reported, CI low, CI high, flags. UTF-8 with a byte order mark (so that a
// spreadsheet reads Chinese sample names right), CR LF line ends, a header line; numbers in
// their shortest exact form with a decimal point, absent numbers as empty cells, flags separated
// by blanks. Text cells pass through CsvField (spreadsheet-safe, quoted where needed).
#pragma once

#include <QByteArray>

#include "assay/assay_result.h"

namespace assay {

QByteArray SamplesCsv(const AssayResult& result);

// Its header line without the line end, and one sample's cells appended to a row, for a table
// that puts columns around them (the plate CSV).
QString SamplesCsvHeader();
void AppendSampleCsvCells(QString& row, const SampleResult& sample);

}  // namespace assay
