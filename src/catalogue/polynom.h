// Polynomial evaluation.
#pragma once

#include "numeric/matrices.h"

namespace catalogue {

// C[0] + C[1] X + ... + C[D] X^D by Horner's scheme.
double PolynomialValue(const numeric::TVector& C, int D, double X);

}  // namespace catalogue
