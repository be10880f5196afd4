// The text forms in which a plate comes off a reader, for its responses and for its layout
// alike:
//   - a grid of 8 rows by up to 12 cells (96 wells) or 16 rows by up to 24 (384 wells), cells
//     separated by TAB, ';' or ',' (the first of them on the first line), with or without a
//     heading line of column numbers 1, 2, ... and a heading cell A, B, ... before each row;
//   - one well per line, "well<sep>cell" (A1 ... P24, any order, a header line allowed); the
//     plate is a 96-well one unless a well lies beyond H12.
// Empty cells are empty wells. A first row that reads exactly 1, 2, ... is the heading line
// when the rows below it make a plate; a first cell "A" on the first row starts row headings.
// Every rejection names its place: the line, and the cell counted from 1 as a spreadsheet shows
// the line.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "plate/read/plate_errors.h"
#include "plate/read/plate_format.h"

namespace plate {

// A value read from a text, or why it could not be.
template <typename T>
struct PlateRead {
  std::optional<T> Value;
  PlateTextError Error;  // set when Value is empty
};

// Where a well's cell stood in its text.
struct CellPlace {
  int Line = 0;  // 0 when the text did not mention the well
  int Column = 0;
};

struct PlateCells {
  PlateFormat Format;
  std::vector<QString> Texts;     // one per well, row by row; trimmed, empty for an empty well
  std::vector<CellPlace> Places;  // the same order
  QChar Separator = u'\t';
};

PlateRead<PlateCells> ReadPlateCells(const QString& text);

}  // namespace plate
