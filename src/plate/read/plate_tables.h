// The small tables that go with a layout, one entry per line, "name<sep>value" with TAB, ';',
// ',' or blanks between (the first of them on the line):
//   standards  S1<TAB>1000 ...    the concentration of each standard level
//   dilutions  U7<TAB>10 ...      a sample's (or QC's) dilution factor, above 0; 1 when absent
//   QCs        QLow<TAB>50 ...    a QC's nominal concentration, above 0
// Blank lines and lines starting with '#' are skipped, a first line whose value is not a number
// is a header; the values' decimal mark is the one they prove (core/table/decimal_mark.h) or the
// one given. A standard's concentration is 0 (a blank level) or above. Names are matched as
// written; standard levels by their number (S1, s01 and STD1 are one level). The text is read
// line by line and only the entries are kept.
#pragma once

#include <QString>
#include <map>
#include <vector>

#include "core/table/decimal_mark.h"
#include "plate/read/plate_text.h"

namespace plate {

struct PlateTables {
  std::map<int, double> Standards;       // level n -> concentration
  std::map<QString, double> Dilutions;   // sample or QC label -> factor
  std::map<QString, double> QcNominals;  // QC label -> nominal concentration
};

// Whether a first line whose value is not a number is a header (a file's), or an entry to be
// rejected (a table the user fills in cell by cell, where a typing error must not pass).
enum class TableHeader { Allowed, None };

struct TableReading {
  TableReading(TableHeader header = TableHeader::Allowed,
               core::DecimalChoice decimal = core::DecimalChoice::Evidence)
      : Header(header), Decimal(decimal) {}
  TableHeader Header;
  core::DecimalChoice Decimal;
};

PlateRead<std::map<int, double>> ReadStandardsTable(const QString& text,
                                                    const TableReading& reading = {});
PlateRead<std::map<QString, double>> ReadDilutionTable(const QString& text,
                                                       const TableReading& reading = {});
PlateRead<std::map<QString, double>> ReadQcTable(const QString& text,
                                                 const TableReading& reading = {});

// A line of a table as written, for a table that is shown cell by cell: its first two fields.
struct TableLineText {
  int Line = 0;
  QString Name, Value;
  bool ExtraFields = false;  // the line had more than two
};

// The entry lines of a table's text, blank and '#' lines skipped and a header dropped, as the
// readers above take them.
std::vector<TableLineText> ReadTableLines(const QString& text);

}  // namespace plate
