// Model code 10, the Hill curve Y = B0 / (1 + (B1 / X)^B2): B0 the upper asymptote, B1 the X at
// half of it, B2 the Hill exponent. No options.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

extern const ModelOperations kHillModel;

}  // namespace catalogue
