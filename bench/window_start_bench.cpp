// The program's start to its main window's first expose (window_start/main_window_start.cpp)
// beside a bare QMainWindow of the same size and title shown the same way
// (window_start/bare_window_start.cpp), started alternately. For each: the CPU time and page
// faults of the whole process (it quits right after the first expose, as after its last window
// closed), the CPU time and wall-clock time up to the first expose, and the libraries loaded;
// and the ratios. The platform is the environment's (xcb under xvfb-run), offscreen without a
// display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "process_cost.h"

namespace {

std::vector<std::string> PlatformEnvironment() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("DISPLAY") != nullptr ||
      std::getenv("WAYLAND_DISPLAY") != nullptr)
    return {};
  return {"QT_QPA_PLATFORM=offscreen"};
}

void BM_WindowStartBesideBareWindow(benchmark::State& state) {
  const bench::Program window{{KC_WINDOW_START_PROGRAM}, PlatformEnvironment()};
  const bench::Program bare{{KC_BARE_WINDOW_PROGRAM}, PlatformEnvironment()};
  bench::CostSum windowSum, bareSum;
  for (auto _ : state) {
    windowSum.Add(bench::RunProgram(window, true));
    bareSum.Add(bench::RunProgram(bare, true));
  }
  const double n = static_cast<double>(state.iterations());
  const bench::ProcessCost& w = windowSum.total;
  const bench::ProcessCost& b = bareSum.total;
  state.counters["window_cpu_ms"] = w.cpuMs / n;
  state.counters["bare_cpu_ms"] = b.cpuMs / n;
  state.counters["cpu_ratio"] = w.cpuMs / b.cpuMs;
  state.counters["window_expose_cpu_ms"] = w.firstExposeCpuMs / n;
  state.counters["bare_expose_cpu_ms"] = b.firstExposeCpuMs / n;
  state.counters["expose_cpu_ratio"] = w.firstExposeCpuMs / b.firstExposeCpuMs;
  state.counters["window_expose_wall_ms"] = w.firstExposeWallMs / n;
  state.counters["bare_expose_wall_ms"] = b.firstExposeWallMs / n;
  state.counters["expose_wall_ratio"] = w.firstExposeWallMs / b.firstExposeWallMs;
  state.counters["window_faults"] = w.pageFaults / n;
  state.counters["bare_faults"] = b.pageFaults / n;
  state.counters["window_libs"] = bench::LibrariesLoaded(window, true);
  state.counters["bare_libs"] = bench::LibrariesLoaded(bare, true);
}
BENCHMARK(BM_WindowStartBesideBareWindow)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
