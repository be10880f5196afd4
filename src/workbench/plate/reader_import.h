// A reader's file in the plate dialog: its blocks as the chooser lists them (in Chinese), the
// responses the chosen measurement gives (less the chosen reference), and the file's layout put
// into the dialog's tables: the standards' concentrations and the samples' dilutions.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "plate/reader/reader_file.h"
#include "workbench/plate/plate_table_sheet.h"

namespace workbench {

struct ReaderBlockRow {
  QString Number;  // "1"
  QString Title;
  QString Plate;       // "—" when the file does not say
  QString Wavelength;  // "450 nm", or "—"
  QString Wells;       // "96 孔 (8 × 12)"
  QString Kind;        // "读数", or "计算值" for the reader's computed values
};

std::vector<ReaderBlockRow> ReaderBlockRows(const plate::ReaderFile& file);
// "1  450 (450 nm)": a block as a choice in a list.
QString ReaderBlockChoiceText(const plate::ReaderFile& file, std::size_t block);

struct ReaderChoice {
  std::size_t Measurement = 0;
  std::optional<std::size_t> Reference;
};

// The measurement's cells, less the reference's where there is one.
plate::PlateCells ReaderResponses(const plate::ReaderFile& file, const ReaderChoice& choice);

// What was taken, for the dialog's status line: "块 1 “450” (450 nm) 减去块 2 “630” (630 nm)".
QString ReaderChoiceWords(const plate::ReaderFile& file, const ReaderChoice& choice);

// The layout's concentrations and dilutions written into the tables' rows of their names (the
// tables already follow the layout's names).
void FillReaderTables(const plate::ReaderLayout& layout,
                      PlateTableSheet& standards,
                      PlateTableSheet& dilutions);

}  // namespace workbench
