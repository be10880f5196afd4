// The assay's fields of the command line's --json object: weighting, parameter names with their
// standard errors and intervals, residual standard error and degrees of freedom, the
// back-calculated standards, the acceptance and the samples. Numbers with 17 significant
// digits, null where absent.
#pragma once

#include <QStringList>

#include "assay/assay_result.h"

namespace assay {

// One `"key": value` text per field, in the order above, for the object's field list.
QStringList AssayJsonFields(const AssayResult& result);

}  // namespace assay
