// Quantiles of Student's t distribution, from Boost.Math.
#pragma once

namespace assay {

// The p quantile (0 < p < 1) of the t distribution with dof >= 1 degrees of freedom; leaves
// the arithmetic fault flags as it found them.
double StudentTQuantile(double p, int dof);

}  // namespace assay
