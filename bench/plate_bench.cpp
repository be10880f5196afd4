// Plates per second: generated 96-well plates (16 standards, 2 blanks, 3 QCs and 32 samples in
// duplicate) from the reader's text to accepted results, a weighted 4PL each: one plate at a
// time on one core, and batches on one thread, two and every core (wall-clock time).
#include <benchmark/benchmark.h>

#include <vector>

#include "plate/run/plate_batch.h"
#include "plate/run/plate_run.h"
#include "plate_generator.h"

namespace {

constexpr int kPlates = 200;

struct PlateSetup {
  plate::PlateLayout layout;
  plate::PlateTables tables;
  plate::PlateRunSettings settings;
  std::vector<QString> grids;
};

const PlateSetup& Setup() {
  static const PlateSetup setup = [] {
    PlateSetup s;
    s.layout = *plate::ReadPlateLayout(bench::GeneratedLayoutText()).Value;
    s.tables.Standards = *plate::ReadStandardsTable(bench::GeneratedStandardsText()).Value;
    s.tables.QcNominals = *plate::ReadQcTable(bench::GeneratedQcText()).Value;
    s.tables.Dilutions = *plate::ReadDilutionTable(bench::GeneratedDilutionText()).Value;
    s.settings.Inputs.CurveItem = 5;  // 4PL
    s.settings.Inputs.Weight = core::Weighting::InverseY2;
    for (int n = 0; n < kPlates; ++n) s.grids.push_back(bench::GeneratedPlateText(n));
    return s;
  }();
  return setup;
}

void BM_OnePlate(benchmark::State& state) {
  const PlateSetup& s = Setup();
  int n = 0;
  for (auto _ : state) {
    const plate::PlateRun run = plate::RunPlateText(s.grids[n], s.layout, s.tables, s.settings);
    benchmark::DoNotOptimize(run.Assay.Samples.data());
    n = (n + 1) % kPlates;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OnePlate)->Unit(benchmark::kMicrosecond);

// A batch of kPlates on `threads` threads (0: every core), as the command line runs a folder.
void BM_PlateBatch(benchmark::State& state) {
  const PlateSetup& s = Setup();
  const int threads =
      state.range(0) > 0 ? static_cast<int>(state.range(0)) : plate::HardwareThreads();
  std::vector<plate::PlateRun> runs(kPlates);
  for (auto _ : state) {
    plate::RunConcurrently(kPlates, threads, [&](std::size_t n) {
      runs[n] = plate::RunPlateText(s.grids[n], s.layout, s.tables, s.settings);
    });
    benchmark::DoNotOptimize(runs.data());
  }
  state.SetItemsProcessed(state.iterations() * kPlates);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_PlateBatch)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
