// The curve's part of the --json object and of a work file's results: the curve, its options,
// the fit's result, whether the 5PL fit started from the 4PL solution, parameters, r², residual
// sum of squares, point count and the conversions of the state's X-from-Y and Y-from-X entries;
// numbers in the shortest form that reads back as the same double. Everything comes from the
// fitted state, so that a state saved and fitted again prints the same object.
#pragma once

#include <QString>
#include <functional>

#include "assay/output/json_writer.h"
#include "core/app_state.h"

namespace assay {

// The object, each member on a line of its own, and a line end; moreFields writes more members
// after the object's own.
QString FitJson(const core::AppState& state,
                const std::function<void(JsonWriter&)>& moreFields = {});

}  // namespace assay
