// The results of a run as one JSON object, the one `kalvora-calc-cli --json` prints: the curve's
// members (assay::FitJson), the assay's (assay::WriteAssayJson) and, when the samples hold QCs,
// their verdict ("qc"). A work file keeps it as its "results", and `--session` prints it again.
#pragma once

#include <QString>
#include <optional>

#include "assay/assay_result.h"
#include "core/app_state.h"
#include "plate/qc/qc_results.h"

namespace workbench {

QString ResultsJson(const core::AppState& fit,
                    const assay::AssayResult& result,
                    const std::optional<plate::QcVerdict>& qcs,
                    const plate::QcSettings& qcSettings);

}  // namespace workbench
