// The model of the engine's fit tests: y = a exp(b x) with a = B[1], b = B[2]; B[0] is not
// fitted.
#pragma once

#include <cmath>

#include "engine/nonlinear_fit.h"

namespace engine::testing {

inline double ExpValue(double X, const TVector& B) { return B[1] * std::exp(B[2] * X); }

inline void ExpDerivatives(TModelFunc, double X, double, const TVector& B, TVector& D) {
  const double e = std::exp(B[2] * X);
  D[1] = e;
  D[2] = B[1] * X * e;
}

}  // namespace engine::testing
