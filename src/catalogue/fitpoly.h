// Model code 2, the polynomial Y = sum of Bk X^k for k = 0..d, fitted completely by linear least
// squares. Option [0] is the degree d, taken only when it rounds to more than 1.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

struct PolynomialOptions {
  int Degree = 2;
};

PolynomialOptions& PolynomialOptionsInstance();

extern const ModelOperations kPolynomialModel;

}  // namespace catalogue
