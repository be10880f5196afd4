#include "workbench/work_file/results_json.h"

#include "assay/output/assay_json.h"
#include "assay/output/fit_json.h"
#include "plate/qc/qc_output.h"

namespace workbench {

QString ResultsJson(const core::AppState& fit,
                    const assay::AssayResult& result,
                    const std::optional<plate::QcVerdict>& qcs,
                    const plate::QcSettings& qcSettings) {
  return assay::FitJson(fit, [&](assay::JsonWriter& json) {
    assay::WriteAssayJson(json, result);
    if (qcs) plate::WriteQcJson(json.Key("qc"), *qcs, qcSettings);
  });
}

}  // namespace workbench
