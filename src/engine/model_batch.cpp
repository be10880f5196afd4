/*
 * Lays out the points of a fit for the batch functions, moving X[1..N] to index 0 and zeroing the
 * padding.
 */
#include "engine/model_batch.h"

#include "numeric/simd.h"

namespace engine {

void SetBatchPoints(BatchPoints& Points, const numeric::TVector& X, int N) {
  Points.N = N;
  Points.Padded = numeric::simd::PaddedLength(N);
  Points.X.assign(Points.Padded, 0.0);
  Points.LnX.assign(Points.Padded, 0.0);
  Points.Lanes.assign(Points.Padded, 0);
  for (int i = 0; i < N; ++i) Points.X[i] = X[i + 1];
}

}  // namespace engine
