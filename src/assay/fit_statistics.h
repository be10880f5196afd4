// The uncertainty of the fitted parameters, computed afresh at the reported parameters from the
// points and weights the fit saw (not the minimiser's own inverse Hessian, which belongs to the
// point before its last step).
#pragma once

#include "assay/assay_result.h"
#include "assay/fitted_curve.h"

namespace assay {

// s^2 = sum w r^2 / (N - p), V = (J^T W J)^-1, SE_k = sqrt(s^2 V_kk), B_k -+ t(0.975, N - p) SE_k.
// The parameters are listed with their values whenever the curve has some; the rest stays empty
// with the reason in Absence.
FitStatistics ComputeFitStatistics(const FittedCurve& curve);

// The sum w (y - f(x))^2 over the fit's points alone, as ComputeFitStatistics reports it; nothing
// when the curve fails at a point or the sum is not finite.
std::optional<double> WeightedRss(const FittedCurve& curve);

}  // namespace assay
