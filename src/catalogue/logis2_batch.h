// The four-parameter logistic curve at all points of a fit in one call (engine/model_batch.h).
#pragma once

#include "engine/model_batch.h"

namespace catalogue {

extern const engine::TModelBatch kFourParameterLogisticBatch;

// The lanes of the four- and five-parameter curves: the general formula at X >= kLogisticZeroX,
// the limit at 0 below. A negative X at or below -kLogisticZeroX (where the value takes the
// power of a negative base and the derivatives the limit) sends the fit point by point.
bool MarkLogisticLanes(engine::BatchPoints& Points);

}  // namespace catalogue
