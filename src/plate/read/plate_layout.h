// Which well holds what: a layout of the same text forms as a plate grid (plate_text.h), each
// cell a label. Wells with the same label are replicates of one standard level, the blank, one
// QC or one sample:
//   S1, S2, ...  standard level n (its concentration comes from the standards table)
//   B            a blank (their mean is the background)
//   Q<name>      a quality control (its nominal concentration comes from the QC table)
//   U<name>, or any other label   an unknown sample
//   empty        an unused well
// The letters S, B, Q and U are recognised in either case; a label is kept as written and
// names its sample or QC in the tables and the results. A lab keeps its layout for months, so a
// layout is also written back as text.
#pragma once

#include <QString>
#include <vector>

#include "plate/read/plate_text.h"

namespace plate {

enum class WellRole { Unused, Standard, Blank, Qc, Unknown };

struct WellLabel {
  WellRole Role = WellRole::Unused;
  int Level = 0;  // the n of Sn
  QString Name;   // the label as written (for QCs and samples)
};

WellLabel ClassifyLabel(const QString& label);

struct PlateLayout {
  PlateFormat Format;
  std::vector<QString> Labels;  // one per well, row by row; empty for an unused well
};

PlateRead<PlateLayout> ReadPlateLayout(const QString& text);

// The layout as a TAB-separated grid with column numbers and row letters, lines ending in CR LF;
// a label holding a TAB, a quote or a line break is quoted. ReadPlateLayout reads it back.
QString WritePlateLayout(const PlateLayout& layout);

}  // namespace plate
