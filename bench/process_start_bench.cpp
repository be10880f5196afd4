// The whole process of kalvora-calc-cli --curve 4pl --json on a 96-row plate beside a program on
// Qt Core alone that only says hello (hello/qtcore_hello.cpp), both built in this tree. Each
// iteration starts one of each, alternately, so that both see the same machine; the counters are
// the CPU time (user and system) and the page faults per process, the ratio of the CPU times, and
// the number of libraries the dynamic loader maps for each.
#include <benchmark/benchmark.h>

#include "process_cost.h"

namespace {

void BM_CliStartBesideQtCoreHello(benchmark::State& state) {
  const bench::Program cli{
      {KC_CLI_PROGRAM, "--curve", "4pl", "--json", KC_BENCH_DATA_DIR "/plate4pl_96.tsv"}, {}};
  const bench::Program hello{{KC_HELLO_PROGRAM}, {}};
  bench::CostSum cliSum, helloSum;
  for (auto _ : state) {
    cliSum.Add(bench::RunProgram(cli));
    helloSum.Add(bench::RunProgram(hello));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cli_cpu_ms"] = cliSum.total.cpuMs / n;
  state.counters["hello_cpu_ms"] = helloSum.total.cpuMs / n;
  state.counters["cpu_ratio"] = cliSum.total.cpuMs / helloSum.total.cpuMs;
  state.counters["cli_faults"] = cliSum.total.pageFaults / n;
  state.counters["hello_faults"] = helloSum.total.pageFaults / n;
  state.counters["cli_libs"] = bench::LibrariesLoaded(cli);
  state.counters["hello_libs"] = bench::LibrariesLoaded(hello);
}
BENCHMARK(BM_CliStartBesideQtCoreHello)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
