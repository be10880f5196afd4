#include "plate/read/plate_grid.h"

namespace plate {

PlateGrid GridFromCells(PlateCells cells, core::DecimalChoice decimal) {
  PlateGrid grid;
  grid.Cells = std::move(cells);
  const std::vector<QString>& texts = grid.Cells.Texts;
  core::DecimalTally tally;
  for (const QString& cell : texts) tally.Add(cell);
  grid.Mark = tally.Mark(decimal);
  grid.Values.reserve(texts.size());
  for (const QString& cell : texts)
    grid.Values.push_back(core::ReadDecimalCell(cell, grid.Mark).Value);
  return grid;
}

PlateRead<PlateGrid> ReadPlateGrid(const QString& text, core::DecimalChoice decimal) {
  PlateRead<PlateCells> cells = ReadPlateCells(text);
  if (!cells.Value) return {std::nullopt, cells.Error};
  return {GridFromCells(std::move(*cells.Value), decimal), {}};
}

}  // namespace plate
