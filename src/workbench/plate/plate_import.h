// What the plate import dialog makes of its plate and tables: the tables read, the plate sorted
// by its layout (BuildPlateContents), the standards as the main window's data table
// (StandardsTable); or the first thing that stops it, with where to show it: the well, and the
// table cell (a level or QC without its entry is shown at its row's value).
#pragma once

#include <QString>
#include <optional>

#include "core/table/data_table.h"
#include "plate/run/plate_contents.h"
#include "workbench/plate/plate_record.h"
#include "workbench/plate/plate_sheet.h"
#include "workbench/plate/plate_table_sheet.h"

namespace workbench {

enum class ImportSource { Standards, Dilutions, Qcs, Plate };

struct TableMark {
  PlateTableKind Table = PlateTableKind::Standards;
  int Row = 0;      // 0-based
  int Column = -1;  // PlateTableSheet::kName or kValue; -1 for the whole row
};

struct PlateImport {
  std::optional<plate::PlateContents> Contents;
  std::optional<core::DataTable> Standards;  // set exactly when the plate can be imported
  PlateRecord Record;                        // what it was read from, when it can be

  ImportSource Source = ImportSource::Plate;  // of the error
  plate::PlateTextError Error;
  std::optional<plate::Well> MarkedWell;
  std::optional<TableMark> MarkedCell;

  bool Readable() const { return Standards.has_value(); }
};

// The responses and the tables read with the decimal mark their cells prove, or the one chosen.
PlateImport ReadPlateImport(const PlateSheet& plate,
                            const PlateTableSheet& standards,
                            const PlateTableSheet& dilutions,
                            const PlateTableSheet& qcs,
                            core::DecimalChoice decimal = core::DecimalChoice::Evidence);

// The error in Chinese with where it is: "标准品浓度表第 3 行: "abc" 不是数字",
// "孔 B1 (S2) 的读数 "OVRFLW" 不是数字". Empty when the plate reads.
QString ImportProblemWords(const PlateImport& import);

// What an import brings, in Chinese: "标准品 16 孔 (8 个水平), 空白 2 孔 (均值 0.0376), 样品 64 孔
// (32 个), 质控 6 孔 (3 个)", and the wells without a number: "无读数的孔 1 个, 不计入均值: A1 (S1)
// OVRFLW"; the mean with `digits` significant digits (results/shown_numbers.h).
QString ImportSummaryWords(const plate::PlateContents& contents, int digits);

}  // namespace workbench
