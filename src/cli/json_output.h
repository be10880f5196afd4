// The --json output: one object with the curve, its options, the fit's result, whether the 5PL
// fit started from the 4PL solution, parameters (17 significant digits), r², residual sum of
// squares, point count and the conversions.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/app_state.h"
#include "core/curve/list_entries.h"

namespace cli {

struct FitSummary {
  int resultCode = 0;  // the catalogue's result; 0 for the spline and the logit-log line
  double upperMargin = 0.05;
  double lowerMargin = 0.05;
  std::vector<core::ListRow> xFromY, yFromX;
};

// moreFields ("key": value texts) follow the object's own fields.
QString JsonReport(const core::AppState& state,
                   const FitSummary& summary,
                   const QStringList& moreFields = {});

}  // namespace cli
