// Everything the plate dialog edits, as one value: the plate (its responses and layout) and its
// three small tables. What an undo step of the dialog keeps.
#pragma once

#include <QString>

#include "workbench/plate/plate_sheet.h"
#include "workbench/plate/plate_table_sheet.h"

namespace workbench {

struct PlateDraft {
  PlateSheet Sheet;
  PlateTableSheet Standards{PlateTableKind::Standards};
  PlateTableSheet Dilutions{PlateTableKind::Dilutions};
  PlateTableSheet Qcs{PlateTableKind::Qcs};

  friend bool operator==(const PlateDraft&, const PlateDraft&) = default;
};

// The table's name in the dialog's messages: "标准品浓度", "稀释倍数", "质控标称浓度".
QString PlateTableName(PlateTableKind kind);

}  // namespace workbench
