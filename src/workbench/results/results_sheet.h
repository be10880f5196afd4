// The samples' results of the results window (and of the command line's table run) as the one
// results table of plate/run/results_csv.h, so that the window's 另存为CSV and 复制结果 hold what
// the command line's --csv holds for the same run: the wells' names come from the plate an
// import brought (its layout's labels), there is no plate file.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "assay/assay_result.h"
#include "plate/qc/qc_results.h"
#include "plate/run/results_csv.h"
#include "workbench/plate/plate_record.h"

namespace workbench {

// The wells of each sample and QC name of the plate's layout, in the order of their first well.
std::vector<std::pair<QString, QStringList>> PlateWells(const PlateRecord& plate);

plate::ResultsRun SheetRun(const assay::AssayResult& result,
                           const std::optional<plate::QcVerdict>& qcs,
                           const std::optional<PlateRecord>& plate,
                           const QString& unit);

}  // namespace workbench
