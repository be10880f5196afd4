// Which well holds what: a layout of the same text forms as a plate grid (plate_text.h), each
// cell a label. Wells with the same label are replicates of one standard level, the blank, one
// QC or one sample:
//   S1, S2, ...  standard level n (its concentration comes from the standards table); also
//                STD1, Standard 1, S 1, S01
//   B            a blank (their mean is the background); also BLK, Blank
//   Q<name>      a quality control (its nominal concentration comes from the QC table), QC1
//   U<name>, SPL<name> or any other label   an unknown sample
//   empty        an unused well
// Letters are recognised in either case and blanks around a label (inside quotes too) do not
// count; a label is otherwise kept as written and names its sample or QC in the tables and the
// results. A label that looks like a standard or a blank without being one ("S", "S1a",
// "STD 2.5", "Blank1", "B 2") is an error naming its well: read as a sample, it would silently
// leave a level or a blank out of the curve. A lab keeps its layout for months, so a layout is
// also written back as text.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "plate/read/plate_text.h"

namespace plate {

enum class WellRole { Unused, Standard, Blank, Qc, Unknown };

struct WellLabel {
  WellRole Role = WellRole::Unused;
  int Level = 0;  // the n of Sn
  QString Name;   // the label as written, without the blanks around it (for QCs and samples)
  // Standard or Blank for a label that looks like one but is not (Role is then Unknown).
  WellRole LooksLike = WellRole::Unused;
};

WellLabel ClassifyLabel(const QString& label);

// The error of a label that looks like a role but is not one, at its well (and its place in a
// text, when it has one).
std::optional<PlateTextError> DoubtfulLabelError(const WellLabel& label,
                                                 Well well,
                                                 int line = 0,
                                                 int column = 0);

struct PlateLayout {
  PlateFormat Format;
  std::vector<QString> Labels;  // one per well, row by row; empty for an unused well
};

// A layout read from its text; a doubtful label is rejected at its cell.
PlateRead<PlateLayout> ReadPlateLayout(const QString& text);

// The layout as a TAB-separated grid with column numbers and row letters, lines ending in CR LF;
// a label holding a TAB, a quote or a line break is quoted. ReadPlateLayout reads it back.
QString WritePlateLayout(const PlateLayout& layout);

}  // namespace plate
