// The small tables that go with a layout, one entry per line, "name<sep>value" with TAB, ';',
// ',' or blanks between (the first of them on the line):
//   standards  S1<TAB>1000 ...    the concentration of each standard level
//   dilutions  U7<TAB>10 ...      a sample's (or QC's) dilution factor, above 0; 1 when absent
//   QCs        QLow<TAB>50 ...    a QC's nominal concentration, above 0
// Blank lines and lines starting with '#' are skipped, a first line whose value is not a number
// is a header; a decimal comma is read when no value in the table has a decimal point. Names
// are matched as written; standard levels by their number (S1 and s01 are one level).
#pragma once

#include <QString>
#include <map>

#include "assay/plate_text.h"

namespace assay {

struct PlateTables {
  std::map<int, double> Standards;       // level n -> concentration
  std::map<QString, double> Dilutions;   // sample or QC label -> factor
  std::map<QString, double> QcNominals;  // QC label -> nominal concentration
};

PlateRead<std::map<int, double>> ReadStandardsTable(const QString& text);
PlateRead<std::map<QString, double>> ReadDilutionTable(const QString& text);
PlateRead<std::map<QString, double>> ReadQcTable(const QString& text);

}  // namespace assay
