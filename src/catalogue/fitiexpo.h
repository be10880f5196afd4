// Model code 5, the increasing exponential Y = B0 + B1 (1 - exp(-B2 X)). Option [0] (a flag)
// fits the constant term B0, the starting level; without it B0 is neither read nor written.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

struct IncreasingExponentialOptions {
  bool ConstantTerm = false;
};

IncreasingExponentialOptions& IncreasingExponentialOptionsInstance();

extern const ModelOperations kIncreasingExponentialModel;

}  // namespace catalogue
