// The plate of the import dialog as plain data: the reader's responses and the layout over the
// wells of one plate format, each cell as pasted, typed or labelled. A plate read from a text
// brings its format: the other grid keeps its wells by name (A1 stays A1), and what has no place
// on the new plate is dropped, so the dialog asks first when something lies outside.
#pragma once

#include <QString>
#include <vector>

#include "plate/read/plate_grid.h"
#include "plate/read/plate_layout.h"
#include "workbench/plate/plate_labels.h"

namespace workbench {

class PlateSheet {
 public:
  PlateSheet();  // an empty 96-well plate

  const plate::PlateFormat& Format() const { return m_layout.Format; }
  const plate::PlateCells& Responses() const { return m_responses; }
  const plate::PlateLayout& Layout() const { return m_layout; }
  // The responses read as numbers, with the decimal mark their cells prove or the one chosen.
  plate::PlateGrid Grid(core::DecimalChoice decimal = core::DecimalChoice::Evidence) const {
    return plate::GridFromCells(m_responses, decimal);
  }
  bool HasResponses() const;
  bool HasLabels() const;

  // Cells by their index on the plate (row by row).
  void SetResponse(int well, const QString& text);
  void SetLabel(int well, const QString& label);

  // A plate read from a text in place of the responses, or of the layout; the sheet takes its
  // format. Where the cells stood in the text is forgotten: from now on a well is its place.
  void SetResponses(const plate::PlateCells& cells);
  void SetLayout(const plate::PlateLayout& layout);

  // The filled responses, or labels, that a plate of `format` has no wells for.
  int ResponsesOutside(const plate::PlateFormat& format) const;
  int LabelsOutside(const plate::PlateFormat& format) const;
  void SetFormat(const plate::PlateFormat& format);

  // Every well of the plate, row by row.
  std::vector<plate::Well> Wells() const;
  void ClearResponses(const std::vector<plate::Well>& wells);
  void ClearLabels(const std::vector<plate::Well>& wells);

  // LabelWells on the layout; the labels given.
  QStringList Label(const std::vector<plate::Well>& wells,
                    const QString& first,
                    const LabelNumbering& numbering);

  // The same format and the same texts in the same wells.
  friend bool operator==(const PlateSheet& a, const PlateSheet& b);

 private:
  plate::PlateCells m_responses;
  plate::PlateLayout m_layout;
};

}  // namespace workbench
