// Tick label texts of the curve plot. The plot works in the transformed units of the fit; unless
// the graph properties ask for the transformed values, a label shows the value in the user's own
// units: the logit-log line's logarithm and logit, then the chosen transform, are undone. A value
// that cannot be converted back gets an empty label.
#pragma once

#include <QString>

#include "core/app_state.h"

namespace core {

QString XAxisLabel(const AppState& state, double value);
// The background is not added back.
QString YAxisLabel(const AppState& state, double value);

}  // namespace core
