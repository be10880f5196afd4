// The increasing exponential at all points of a fit in one call (engine/model_batch.h), with or
// without the constant term that its option selects.
#pragma once

#include "engine/model_batch.h"

namespace catalogue {

extern const engine::TModelBatch kIncreasingExponentialBatch;

}  // namespace catalogue
