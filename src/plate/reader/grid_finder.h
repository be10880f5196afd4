// The plate grids of a sheet. A heading row holds the column numbers 1, 2, ... up to 24 ("01"
// and "1.0" too), possibly several runs side by side; under each run stand the plate's rows,
// labelled A, B, ... in the column before it (further lines of a row, with that cell empty,
// are the row's further values, and blank lines between rows are passed over), or without
// labels, up to 16 lines that have cells under the run. Rows labelled A, B, ... without a
// heading row above them make a grid as well when most of their cells are numbers.
#pragma once

#include <vector>

#include "plate/reader/found_grid.h"
#include "plate/reader/reader_sheet.h"

namespace plate {

// In the order of their rows, then their columns, then the lines they take. `used` marks the
// rows the grids stand on (heading, rows and the lines between).
std::vector<FoundGrid> FindGrids(const ReaderSheet& sheet, std::vector<bool>& used);

}  // namespace plate
