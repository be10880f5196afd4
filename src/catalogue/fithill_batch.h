// The Hill curve at all points of a fit in one call (engine/model_batch.h).
#pragma once

#include "engine/model_batch.h"

namespace catalogue {

extern const engine::TModelBatch kHillBatch;

}  // namespace catalogue
