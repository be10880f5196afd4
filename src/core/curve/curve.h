// Evaluation and inversion of the fitted curve, in the transformed units of the fit. A failure
// (an arithmetic fault, no solution) is a false result with the outputs unchanged.
#pragma once

#include "core/app_state.h"

namespace core {

bool CurveValue(const AppState& state, double& y, double x);
// The polynomial (code 2) gives up to three roots and their count; every other code one value
// in x1 (count undefined).
bool CurveInverse(const AppState& state, double& x1, double& x2, double& x3, int& count, double y);

}  // namespace core
