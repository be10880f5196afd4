// Lists of wells in a sheet: a column of at least eight different well names ("A1", "B01", ...)
// on consecutive rows, and beside it each column whose cells are mostly numbers, a block of
// its own named by its heading (the row above the list). A column headed "Plate ..." names the
// plate. Rows that grids stand on are not read again.
#pragma once

#include <vector>

#include "plate/reader/found_grid.h"
#include "plate/reader/reader_sheet.h"

namespace plate {

std::vector<FoundGrid> FindWellLists(const ReaderSheet& sheet, const std::vector<bool>& used);

}  // namespace plate
