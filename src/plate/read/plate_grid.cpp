#include "plate/read/plate_grid.h"

#include <algorithm>

#include "plate/read/plate_fields.h"

namespace plate {

PlateGrid GridFromCells(PlateCells cells) {
  PlateGrid grid;
  grid.Cells = std::move(cells);
  const std::vector<QString>& texts = grid.Cells.Texts;
  grid.DecimalComma =
      grid.Cells.Separator != u',' &&
      std::none_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains(u'.'); });
  grid.Values.reserve(texts.size());
  for (const QString& cell : texts) grid.Values.push_back(CellNumber(cell, grid.DecimalComma));
  return grid;
}

PlateRead<PlateGrid> ReadPlateGrid(const QString& text) {
  PlateRead<PlateCells> cells = ReadPlateCells(text);
  if (!cells.Value) return {std::nullopt, cells.Error};
  return {GridFromCells(std::move(*cells.Value)), {}};
}

}  // namespace plate
