// The responses of a plate as a reader exports them (any form of plate_text.h). A cell is read
// in the data table's number syntax; a decimal comma is accepted when the cells are separated
// by TAB or ';' and no cell holds a decimal point. A cell that is not a number (a reader's
// "OVRFLW", say) is kept as text: it is an error only in a well that the layout uses.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "plate/read/plate_text.h"

namespace plate {

struct PlateGrid {
  PlateCells Cells;
  bool DecimalComma = false;
  std::vector<std::optional<double>> Values;  // one per well, row by row; empty unless a number
};

PlateRead<PlateGrid> ReadPlateGrid(const QString& text);

// The numbers of cells read from a text, or typed cell by cell (the import dialog).
PlateGrid GridFromCells(PlateCells cells);

}  // namespace plate
