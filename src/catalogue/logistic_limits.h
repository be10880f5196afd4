// What the four- and five-parameter logistic models share besides their estimate: the limit
// at X = 0 and the guard on the midpoint before its logarithm is taken.
#pragma once

#include "catalogue/model_faults.h"
#include "numeric/matrices.h"

namespace catalogue {

// Below this |X| (for the value) or X (for the derivatives) the curve takes its limit at 0.
inline constexpr double kLogisticZeroX = 1e-7;

// The response at X = 0: A when the slope B is positive, D otherwise.
inline double LogisticLimitAtZero(const numeric::TVector& B) { return B[1] > 0 ? B[0] : B[3]; }

// The derivatives take ln(X / C); a fit driven to C <= 0 has left the model, and the plain
// logarithm of the non-positive ratio is an arithmetic fault.
inline void RequirePositiveMidpoint(double C) {
  if (!(C > 0)) RaiseArithmeticFault("logistic derivatives: midpoint C is not positive");
}

}  // namespace catalogue
