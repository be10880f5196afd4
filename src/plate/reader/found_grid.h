// A grid found in a sheet: where it stands and its cells' texts, before it is named.
#pragma once

#include <QString>
#include <vector>

namespace plate {

struct FoundGrid {
  qsizetype Top = 0;     // the heading row, or the grid's first row
  qsizetype Bottom = 0;  // its last row
  qsizetype Left = 0;    // the sheet column of the grid's column 1
  int Rows = 0;
  int Columns = 0;
  int Side = 0;    // its place among grids side by side under one heading row
  int SubRow = 0;  // which line of each plate row it takes: 0 the row's own, 1 the next, ...
  QString Beside;  // the label right of the grid on the line it takes
  QString Corner;  // the heading row's cell before column 1
  // A list of wells: the heading of its values' column, and the plate its rows name.
  bool Listed = false;
  QString Header;
  QString ListPlate;
  std::vector<QString> Texts;  // Rows × Columns, row by row

  QString& Text(int row, int column) {
    return Texts[static_cast<std::size_t>(row * Columns + column)];
  }
};

}  // namespace plate
