// Speed of one catalogue fit as the Regress command runs it: FitSelectedModel with the estimate
// step, 4000 passes, tolerance 0.001 and bounds of +-1e6, on the synthetic standard curves of the
// bench data (one data set per model; the logistic curves at plate sizes of 24 and 96 wells).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_data.h"
#include "catalogue/models.h"
#include "numeric/matrices.h"

namespace {

using numeric::TMatrix;
using numeric::TVector;

using bench::DataSet;
using bench::ReadDataSet;

void BM_FitSelectedModel(benchmark::State& state,
                         const std::string& file,
                         int code,
                         double constantTerm,
                         double generalForm) {
  const DataSet data = ReadDataSet(file);
  catalogue::ResetModels();
  catalogue::SelectModel(code, TVector{constantTerm, generalForm, 0, 0, 0});
  const int low = catalogue::LowParamIndex();
  const int high = catalogue::HighParamIndex();
  TVector bMin;
  TVector bMax;
  numeric::NewVector(bMin, high);
  numeric::NewVector(bMax, high);
  for (int k = low; k <= high; ++k) {
    bMin[k] = -1e6;
    bMax[k] = 1e6;
  }
  // The logistic estimate sorts the caller's points, so each fit gets a fresh copy; assignment
  // into the kept vectors reuses their storage.
  TVector x;
  TVector y;
  TVector b;
  TMatrix v;
  int result = 0;
  for (auto _ : state) {
    x = data.X;
    y = data.Y;
    numeric::NewVector(b, high);
    numeric::NewMatrix(v, high, high);
    result = catalogue::FitSelectedModel(x, y, data.N, true, 4000, 0.001, b, bMin, bMax, v);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["points"] = data.N;
  state.counters["result"] = result;
  std::string label;
  for (int k = low; k <= high; ++k)
    label += "B" + std::to_string(k) + "=" + std::to_string(b[k]) + " ";
  state.SetLabel(label);
}

BENCHMARK_CAPTURE(BM_FitSelectedModel, Exponential5_26, "exp_native.tsv", 5, 1.0, 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, Hill10_16, "hill_native.tsv", 10, 0.0, 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, LogisticPlain11_26, "logistic_native.tsv", 11, 1.0, 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, LogisticGeneral11_26, "logistic_native.tsv", 11, 1.0, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, FourPL13_24, "elisa4pl_3fold_trip.tsv", 13, 0.0, 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, FourPL13_96, "plate4pl_96.tsv", 13, 0.0, 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, FivePL14_24, "elisa5pl_2fold_trip.tsv", 14, 0.0, 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitSelectedModel, FivePL14_96, "plate5pl_96.tsv", 14, 0.0, 0.0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
