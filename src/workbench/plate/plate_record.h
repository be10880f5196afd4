// The plate an import came from, as the import dialog held it: the responses and the layout of
// the plate, the three small tables as typed, and whether the blanks' mean became the
// background. A work file keeps it beside the table and the samples it gave, so that the record
// shows where they came from and the dialog opens on the same plate.
#pragma once

#include "workbench/plate/plate_sheet.h"
#include "workbench/plate/plate_table_sheet.h"

namespace workbench {

struct PlateRecord {
  PlateSheet Sheet;
  PlateTableSheet Standards{PlateTableKind::Standards};
  PlateTableSheet Dilutions{PlateTableKind::Dilutions};
  PlateTableSheet Qcs{PlateTableKind::Qcs};
  bool BlankBackground = true;
};

}  // namespace workbench
