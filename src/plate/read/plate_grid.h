// The responses of a plate as a reader exports them (any form of plate_text.h). A cell is read
// in the data table's number syntax, with the decimal mark its cells prove (core/table/
// decimal_mark.h) or the one the user gives. A cell that is not a number (a reader's "OVRFLW",
// "n.d.", or one that reads both ways in a text that proves no mark) is kept as text: it is an
// error only in a well that the layout uses.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/table/decimal_mark.h"
#include "plate/read/plate_text.h"

namespace plate {

struct PlateGrid {
  PlateCells Cells;
  core::DecimalMark Mark = core::DecimalMark::Point;
  std::vector<std::optional<double>> Values;  // one per well, row by row; empty unless a number
};

PlateRead<PlateGrid> ReadPlateGrid(const QString& text,
                                   core::DecimalChoice decimal = core::DecimalChoice::Evidence);

// The numbers of cells read from a text, or typed cell by cell (the import dialog).
PlateGrid GridFromCells(PlateCells cells,
                        core::DecimalChoice decimal = core::DecimalChoice::Evidence);

}  // namespace plate
