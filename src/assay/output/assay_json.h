// The assay's members of the command line's --json object: weighting, parameter names with their
// standard errors and intervals, residual standard error, weighted residual sum of squares,
// degrees of freedom, the 4PL against the 5PL (modelComparison), the back-calculated standards,
// the acceptance, the samples (one per name and dilution, with reportedText "<7.8125", ">10000",
// "curve rejected" or the number's text, and a ci whose open end is null) and the dilution
// series. Null where a number is absent.
#pragma once

#include "assay/assay_result.h"
#include "assay/output/json_writer.h"

namespace assay {

// The members, in the order above, into the object being written.
void WriteAssayJson(JsonWriter& json, const AssayResult& result);

}  // namespace assay
