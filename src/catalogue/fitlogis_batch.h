// The logistic curve in exponential form at all points of a fit in one call
// (engine/model_batch.h), in the form and with the constant term that its options select.
#pragma once

#include "engine/model_batch.h"

namespace catalogue {

extern const engine::TModelBatch kLogisticBatch;

}  // namespace catalogue
