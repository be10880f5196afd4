// The samples table as CSV for a spreadsheet (--csv): name, mean response, CV, concentration,
// dilution, reported ("<7.8125", ">10000", "curve rejected" or the number), CI low, CI high (an
// open end empty), flags, and the reported value of the sample's dilution series. UTF-8 with a
// byte order mark (so that a spreadsheet reads Chinese sample names right), CR LF line ends, a
// header line; numbers in their shortest exact form with a decimal point, absent numbers as
// empty cells, flags separated by blanks.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "assay/assay_result.h"

namespace assay {

// The columns of one sample from its name to its flags, and its cells (quoted where CSV needs
// it): the part of a row the plate CSV shares.
QStringList SampleCsvHeader();
QStringList SampleCsvCells(const SampleResult& sample);

QByteArray SamplesCsv(const AssayResult& result);

}  // namespace assay
