// Each grid of a sheet named from what stands around it. Its title is the label beside it
// (right of its first row), else the nearest label above it (up to the grid before it), else
// its list's column heading, its heading row's corner, or the sheet's name. Its plate is the
// last plate statement above it, within its section. Its wavelength comes from its own label,
// from its plate section's list (one per grid side by side), from the nearest statement above
// it, or from the sheet when the sheet states one wavelength only; computed values take only
// their own label's. A grid under the label "Layout" belongs to the file's layout.
#pragma once

#include <optional>
#include <vector>

#include "plate/reader/found_grid.h"
#include "plate/reader/reader_sheet.h"

namespace plate {

struct NamedGrid {
  FoundGrid Grid;
  QString Title;
  QString Plate;  // empty when the file does not say
  std::optional<double> Wavelength;
  bool Derived = false;
  bool InLayout = false;
};

// The grids in the order of their rows.
std::vector<NamedGrid> NameGrids(const ReaderSheet& sheet, std::vector<FoundGrid> grids);

}  // namespace plate
