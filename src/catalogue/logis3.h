// Model code 14, the five-parameter logistic curve Y = D + (A - D) / (1 + (X / C)^B)^n with
// (A, B, C, D, n) = (B0, B1, B2, B3, B4). No options.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

extern const ModelOperations kFiveParameterLogisticModel;

}  // namespace catalogue
