// A plate's responses sorted by its layout: the standards for the fit, the blanks for the
// background, the unknown samples and the QCs with their replicate wells and dilutions. This is
// what the import dialog shows and what a plate run fits; the standards go into the data table
// and the samples into the assay evaluation, as if typed.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "core/app_state.h"
#include "core/table/data_table.h"
#include "plate/read/plate_grid.h"
#include "plate/read/plate_layout.h"
#include "plate/read/plate_tables.h"

namespace plate {

struct StandardWell {
  Well Position;
  int Level = 0;
  double Concentration = 0;
  double Response = 0;
};

// A used well whose cell is a plate reader's text instead of a number ("OVRFLW", "Masked"): kept
// with its text, left out of what it belongs to.
struct UnreadWell {
  Well Position;
  QString Label;  // as the layout writes it
  WellRole Role = WellRole::Unused;
  QString Text;
};

// One well of an unknown sample or of a QC, as the assay evaluation takes it (with the reader's
// text in Input.Unread when it has no number).
struct SampleWell {
  Well Position;
  assay::SampleInput Input;
};

struct PlateContents {
  PlateFormat Format;
  std::vector<StandardWell> Standards;  // by level, each level's wells in plate order
  std::vector<Well> BlankWells;         // plate order
  std::vector<double> BlankResponses;
  std::optional<double> BlankMean;       // sum / count of the blanks, when there are any
  std::vector<SampleWell> Samples;       // plate order
  std::vector<SampleWell> Qcs;           // plate order
  std::map<QString, double> QcNominals;  // of the QCs on this plate
  std::vector<UnreadWell> Unread;        // plate order: every used well without a number

  // The wells to evaluate: the samples, then the QCs.
  std::vector<assay::SampleInput> SampleInputs() const;
};

// Every used well must lie inside the grid and hold a number or a reader's text (reader_texts.h);
// every standard level and QC of the layout needs its table entry; the plate needs standards; a
// label must not merely look like a standard or a blank; the blanks must have a mean. A well with
// a reader's text is left out: of its level (which needs one well with a reading left), of the
// blanks (of which one must read, when the layout has any), of its sample's or QC's mean (the
// sample keeps the text and is flagged). A rejection names the well (and where its cell stood in
// the grid text) or the level or QC.
PlateRead<PlateContents> BuildPlateContents(const PlateGrid& grid,
                                            const PlateLayout& layout,
                                            const PlateTables& tables);

// What the layout and the tables say of every plate, checked once for a whole run: no doubtful
// label, every standard level and QC with its table entry, standard wells and not too many of
// them. An error without Issue when all is well.
PlateTextError CheckLayoutTables(const PlateLayout& layout, const PlateTables& tables);

// The data table of the fit: one row per standard well, the concentration in X and the response
// in Y, written so that they read back as the same doubles. At most 127 standard wells fit.
PlateRead<core::DataTable> StandardsTable(const PlateContents& contents);

// The inputs with the blank mean as the background (typed as its shortest exact text, and held
// exact as BackgroundExact), when the plate has blanks and blankBackground is on; otherwise the
// inputs unchanged.
core::CalcInputs PlateInputs(const core::CalcInputs& inputs,
                             const PlateContents& contents,
                             bool blankBackground);

// What became of each standard and blank well left out, one sentence each: "well C1 (S3):
// \"OVRFLW\" left out of its level".
QStringList UnreadWellNotes(const PlateContents& contents);

// The label and the well of a table row of StandardsTable: "S3 in C1".
QString StandardRowName(const PlateContents& contents, int row);

}  // namespace plate
