#include "workbench/results/results_sheet.h"

#include <algorithm>

#include "plate/read/plate_layout.h"

namespace workbench {

std::vector<std::pair<QString, QStringList>> PlateWells(const PlateRecord& plate) {
  std::vector<std::pair<QString, QStringList>> wells;
  const plate::PlateLayout& layout = plate.Sheet.Layout();
  for (std::size_t i = 0; i < layout.Labels.size(); ++i) {
    const plate::WellLabel label = plate::ClassifyLabel(layout.Labels[i]);
    if (label.Role != plate::WellRole::Qc && label.Role != plate::WellRole::Unknown) continue;
    auto entry = std::find_if(wells.begin(), wells.end(),
                              [&](const auto& e) { return e.first == label.Name; });
    if (entry == wells.end()) entry = wells.insert(wells.end(), {label.Name, {}});
    entry->second << plate::WellName(plate::WellAt(layout.Format, static_cast<int>(i)));
  }
  return wells;
}

plate::ResultsRun SheetRun(const assay::AssayResult& result,
                           const std::optional<plate::QcVerdict>& qcs,
                           const std::optional<PlateRecord>& plate,
                           const QString& unit) {
  plate::ResultsRun run;
  run.Assay = &result;
  run.Qc = qcs;
  if (plate) run.Wells = PlateWells(*plate);
  run.Unit = unit;
  return run;
}

}  // namespace workbench
