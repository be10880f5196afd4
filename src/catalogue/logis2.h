// Model code 13, the four-parameter logistic curve Y = D + (A - D) / (1 + (X / C)^B) with
// (A, B, C, D) = (B0, B1, B2, B3). No options.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

extern const ModelOperations kFourParameterLogisticModel;

}  // namespace catalogue
