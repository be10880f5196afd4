// The 4PL against the 5PL: for a curve that is one of them, the other one is fitted too, to the
// same points with the same weighting and the same starting rules, and the two are compared by
// the extra-sum-of-squares F test and by AICc (see ModelComparison).
#pragma once

#include <optional>

#include "assay/assay_result.h"
#include "core/app_state.h"

namespace assay {

// The other logistic curve fitted to the points of `fitted` through the fit driver, on the
// calling thread, with fitted's estimate settings but never the initial-parameter prompt.
// Nothing for another curve, or when that fit faults, is refused or does not converge.
std::optional<core::AppState> FitOtherLogistic(const core::AppState& fitted);

// The comparison of the two fits, given in either order; nothing unless both are a usable 4PL
// and 5PL (converged, with a weighted residual sum of squares, the 5PL's above 0, and N - p >= 1
// for the 5PL).
std::optional<ModelComparison> CompareLogistics(const core::AppState& one,
                                                const core::AppState& other);

// FitOtherLogistic and CompareLogistics in one.
std::optional<ModelComparison> CompareModels(const core::AppState& fitted);

}  // namespace assay
