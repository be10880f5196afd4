/*
 * Reads a plate's cells as text, settles one decimal sign for them all, then parses each in the
 * same order, so Values and Cells.Texts share their indexes.
 */
#include "assay/plate_grid.h"

#include <algorithm>

#include "assay/plate_fields.h"

namespace assay {

PlateRead<PlateGrid> ReadPlateGrid(const QString& text) {
  PlateRead<PlateCells> cells = ReadPlateCells(text);
  if (!cells.Value) return {std::nullopt, cells.Error};
  PlateGrid grid;
  grid.Cells = std::move(*cells.Value);
  const std::vector<QString>& texts = grid.Cells.Texts;
  // One cell with a point, such as "1.2", turns the decimal comma off for the whole plate.
  grid.DecimalComma =
      grid.Cells.Separator != u',' &&
      std::none_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains(u'.'); });
  grid.Values.reserve(texts.size());
  for (const QString& cell : texts) grid.Values.push_back(CellNumber(cell, grid.DecimalComma));
  return {grid, {}};
}

}  // namespace assay
