// The assay's members of the command line's --json object: weighting, parameter names with their
// standard errors and intervals, residual standard error and degrees of freedom, the
// back-calculated standards, the acceptance and the samples. Null where a number is absent.
#pragma once

#include "assay/assay_result.h"
#include "assay/output/json_writer.h"

namespace assay {

// The members, in the order above, into the object being written.
void WriteAssayJson(JsonWriter& json, const AssayResult& result);

}  // namespace assay
