// The QCs' part of the command line's outputs: a section of the assay summary and a JSON value.
#pragma once

#include <QString>

#include "assay/output/json_writer.h"
#include "plate/qc/qc_results.h"

namespace plate {

// "QCs (recovery limit ±20 %)", a table of name, nominal, measured, recovery and pass/fail, and
// the run rule's verdict with its reasons; lines end in "\n".
QString QcReport(const QcVerdict& verdict, const QcSettings& settings);

// {"recoveryLimit": 20, "qcs": [{"name", "nominal", "measured", "recovery", "passed"}, …],
//  "levels": [{"nominal", "count", "passed", "enough"}, …], "count", "passed", "accepted",
//  "reasons": […]}
void WriteQcJson(assay::JsonWriter& json, const QcVerdict& verdict, const QcSettings& settings);

}  // namespace plate
