// Model code 0, the straight line Y = B0 + B1 X, fitted completely by linear least squares.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

extern const ModelOperations kLineModel;

}  // namespace catalogue
