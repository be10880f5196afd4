// The plain-text assay summary of the command line (--assay-report): the fit with its parameter
// uncertainty, the standards table with back-calculated values and pass/fail, the verdict with
// LLOQ and ULOQ, and the samples table with flags. Lines end in "\n"; absent numbers show
// "------".
#pragma once

#include <QString>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "core/app_state.h"

namespace assay {

// fitted names the curve; settings are the limits the result was judged by.
QString AssayReport(const AssayResult& result,
                    const core::AppState& fitted,
                    const AssaySettings& settings);

}  // namespace assay
