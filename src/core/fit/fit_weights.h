// The weights of a weighted fit, formed before the fit from the points as the data reading left
// them: X and Y after the background and the transforms (for the logit-log line, before its own
// linearisation: its logit and its logarithm of the dose can be negative, the response and the
// dose cannot).
#pragma once

#include <QString>
#include <optional>

#include "core/app_state.h"

namespace core {

// Weights over the points 1..PointCount for state.Inputs.Weight (nothing to form for
// Weighting::None: the vector stays empty). A refusal is the text of the error box: the spline,
// which interpolates its knots and has no residuals to weight, or the first point whose weight
// cannot be formed, named by its table row.
std::optional<QString> FormFitWeights(const AppState& state, TVector& weights);

// "错误: 不能计算权重 1/Y (Y5)": the weight of row 5 cannot be formed.
QString WeightFailedText(Weighting weighting, int row);
QString SplineWeightingText();

}  // namespace core
