// Labelling a layout's wells as a bench scientist marks a plate: the selected wells get one label
// or a numbered series (S1, S2, ... or U1, U2, ...), cut into groups of replicate wells that
// stand side by side in a row or one above the other, numbered down the plate first or across
// it first; and the label each role would start from next.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "plate/read/plate_layout.h"

namespace workbench {

enum class ReplicateDirection {
  Across,  // a label's wells side by side in one row (A1 A2)
  Down,    // one above the other in one column (A1 B1)
};

enum class SeriesOrder {
  DownFirst,    // the next label below, then the next column (A1, B1, ..., H1, A2)
  AcrossFirst,  // the next label to the right, then the next row (A1, A2, ..., A12, B1)
};

struct LabelNumbering {
  int Replicates = 2;  // wells per label; 0 gives every selected well the one label
  ReplicateDirection Direction = ReplicateDirection::Across;
  SeriesOrder Order = SeriesOrder::DownFirst;
};

// The wells cut into replicate groups, in the order of the series. Across: the selected columns,
// counted from the left, go in strips of Replicates columns, and each row of a strip is a group;
// Down likewise with the selected rows. When the columns (rows) do not divide evenly, the last
// strip is narrower; wells missing from a strip's row make its group smaller. Each well once,
// whatever the input repeats.
std::vector<std::vector<plate::Well>> ReplicateGroups(const std::vector<plate::Well>& wells,
                                                      const LabelNumbering& numbering);

// The labels of `count` groups from `first` on: its trailing number counted up, as wide as it
// was written ("S3" gives S3, S4, ...; "U09" gives U09, U10); a label without one stays as it is
// for a single group and is numbered from 1 for several ("血清" gives 血清1, 血清2).
QStringList NumberedLabels(const QString& first, int count);

// The wells' labels: the series from `first` over the replicate groups. The labels given.
QStringList LabelWells(plate::PlateLayout& layout,
                       const std::vector<plate::Well>& wells,
                       const QString& first,
                       const LabelNumbering& numbering);

// A label's text before its trailing digits, and the digits ("U09": "U", "09"; "QLow": "QLow",
// "").
struct LabelParts {
  QString Stem;
  QString Digits;
};
LabelParts SplitLabelNumber(const QString& label);

// Labels in the order a person counts them: by their stem, then their trailing number ("U2"
// before "U10").
bool NaturalLess(const QString& a, const QString& b);

// What a role's series starts from next on this layout: the standard level after the highest
// (S1 on a layout without standards), "B", and for QCs and samples the number after the highest
// of the labels Q<n> or U<n> (Q1, U1 when there are none).
QString NextLabel(const plate::PlateLayout& layout, plate::WellRole role);

// The label a role's button gives the selected wells: what the user typed when it is a label of
// that role, otherwise NextLabel on the layout without the selected wells (so that marking the
// same wells again numbers them as before). Blanks are always "B".
QString StartLabel(const plate::PlateLayout& layout,
                   const std::vector<plate::Well>& selected,
                   plate::WellRole role,
                   const QString& typed);

}  // namespace workbench
