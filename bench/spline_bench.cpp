// Speed of the spline build at the data table's largest size: 127 points in the order they were
// typed (descending and shuffled concentrations), each its own knot, or in replicates of three.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "core/app_state.h"
#include "core/fit/spline.h"

namespace {

void BM_BuildSpline127(benchmark::State& state, bool shuffled, int replicates) {
  core::AppState app;
  app.PointCount = 127;
  numeric::NewVector(app.DataX, app.PointCount);
  numeric::NewVector(app.DataY, app.PointCount);
  std::vector<double> xs;
  for (int k = 0; k < app.PointCount; ++k) xs.push_back(1000.0 / (1 + k / replicates));
  if (shuffled) std::shuffle(xs.begin(), xs.end(), std::mt19937(127));
  for (int k = 1; k <= app.PointCount; ++k) {
    app.DataX[k] = xs[k - 1];
    app.DataY[k] = 3.0 / (1 + 100 / xs[k - 1]);
  }
  for (auto _ : state) {
    core::BuildSpline(app);
    benchmark::DoNotOptimize(app.SplineCoefs.data());
  }
  state.counters["knots"] = static_cast<double>(app.SplineKnots.size());
}

BENCHMARK_CAPTURE(BM_BuildSpline127, descending, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildSpline127, shuffled, true, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildSpline127, shuffled_triplicates, true, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
