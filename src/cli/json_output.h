// The --json output: one object with the curve, its options, the fit's result, whether the 5PL
// fit started from the 4PL solution, parameters, r², residual sum of squares, point count and
// the conversions; numbers in the shortest form that reads back as the same double.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "assay/output/json_writer.h"
#include "core/app_state.h"
#include "core/curve/list_entries.h"

namespace cli {

struct FitSummary {
  int resultCode = 0;  // the catalogue's result; 0 for the spline and the logit-log line
  double upperMargin = 0.05;
  double lowerMargin = 0.05;
  std::vector<core::ListRow> xFromY, yFromX;
};

// The object, each member on a line of its own, and a line end; moreFields writes more members
// after the object's own.
QString JsonReport(const core::AppState& state,
                   const FitSummary& summary,
                   const std::function<void(assay::JsonWriter&)>& moreFields = {});

}  // namespace cli
