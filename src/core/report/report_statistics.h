// The statistics of the regression report, computed from the fitted curve itself for every curve
// type alike: the order of the points, the means and CVs of replicates, and r².
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/app_state.h"

namespace core {

// Sorts the points in place, ascending by X, ties ascending by Y, X and Y together (the report
// sorts its own copy of the fitted state).
void SortPoints(AppState& state);

// The mean and CV columns of the report's table, indexed 1..PointCount (element 0 unused).
struct ReplicateTexts {
  std::vector<QString> MeanText;  // 12 characters, blank except at a group's last point
  std::vector<QString> CVText;    // 6 characters
};

// Sorts the points, then groups consecutive points whose X values are exactly equal. A group of
// c >= 2 points shows, at its last point, the mean of its Y values and their coefficient of
// variation in percent: SD / mean * 100, SD with c - 1 degrees of freedom. A variance that comes
// out below zero through rounding counts as 0; a CV that cannot be computed (mean 0) shows
// "------", as does a mean that is not finite.
ReplicateTexts ReplicateColumns(AppState& state);

// r² = SSR / SST, SSR = sum of (fitted - mean y)^2, SST = sum of (y - mean y)^2; a ratio above 1
// is replaced by its reciprocal, so r² never exceeds 1. Nothing when it is undefined: all
// observed Y equal (SST = 0), no points, or a point at which the curve cannot be evaluated.
std::optional<double> RSquared(const AppState& state);

// Sum of (fitted - observed)^2 over the points; nothing when the curve cannot be evaluated at a
// point or the sum is not finite.
std::optional<double> ResidualSumOfSquares(const AppState& state);

}  // namespace core
