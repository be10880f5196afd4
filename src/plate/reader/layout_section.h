// A reader file's "Layout" section as this program's layout: the grid of well IDs (its lines
// labelled "Well ID", or its rows' own lines) and the grid of their concentrations or dilutions
// (lines labelled "Conc/Dil", "Conc." or "Dilution", or the rows' second lines).
//   STDn   standard level n, its concentration from the values (the first well's)
//   BLK    a blank
//   other  a sample as it is named ("SPL1", "SPL1:2"; with a U before it where the name would
//          read as a standard, a blank or a QC); its value is its dilution, taken as a factor
//          when above 1 and as the fraction of the neat sample when at most 1 (0.25 is 1:4)
#pragma once

#include <optional>
#include <vector>

#include "plate/reader/block_names.h"
#include "plate/reader/reader_file.h"

namespace plate {

// Nothing when no grid belongs to the layout or its well IDs are all empty.
std::optional<ReaderLayout> LayoutOf(const std::vector<NamedGrid>& grids);

// The label a well ID becomes.
QString LayoutLabel(const QString& wellId);

}  // namespace plate
