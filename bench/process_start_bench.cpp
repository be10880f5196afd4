// The whole process of kalvora-calc-cli --curve 4pl --json on a 96-row plate beside a program on
// Qt Core alone that only says hello (hello/qtcore_hello.cpp), both built in this tree. Each
// iteration starts one of each, alternately, so that both see the same machine; the counters are
// the CPU time (user and system, from wait4) and the page faults per process, their ratio, and
// the number of libraries the dynamic loader maps, counted once from its own LD_DEBUG=files
// report.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ProcessCost {
  double cpuMs = 0;
  double pageFaults = 0;
};

// argv[0] is the program's path. Standard output and, unless errorFd is given, standard error
// go to /dev/null.
ProcessCost RunOnce(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment = {},
                    int errorFd = -1) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(errorFd >= 0 ? errorFd : null, STDERR_FILENO);
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not succeed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {ms(usage.ru_utime) + ms(usage.ru_stime),
          static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

// The libraries the dynamic loader maps for the run, the ones loaded on demand included.
int LibrariesLoaded(const std::vector<std::string>& arguments) {
  FILE* report = std::tmpfile();
  RunOnce(arguments, {"LD_DEBUG=files"}, fileno(report));
  std::rewind(report);
  int libraries = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, report) != nullptr)
    libraries += std::string(line).find("generating link map") != std::string::npos;
  std::fclose(report);
  return libraries;
}

void BM_CliStartBesideQtCoreHello(benchmark::State& state) {
  const std::vector<std::string> cli = {KC_CLI_PROGRAM, "--curve", "4pl", "--json",
                                        KC_BENCH_DATA_DIR "/plate4pl_96.tsv"};
  const std::vector<std::string> hello = {KC_HELLO_PROGRAM};
  ProcessCost cliTotal, helloTotal;
  for (auto _ : state) {
    const ProcessCost c = RunOnce(cli);
    const ProcessCost h = RunOnce(hello);
    cliTotal.cpuMs += c.cpuMs;
    cliTotal.pageFaults += c.pageFaults;
    helloTotal.cpuMs += h.cpuMs;
    helloTotal.pageFaults += h.pageFaults;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cli_cpu_ms"] = cliTotal.cpuMs / n;
  state.counters["hello_cpu_ms"] = helloTotal.cpuMs / n;
  state.counters["cpu_ratio"] = cliTotal.cpuMs / helloTotal.cpuMs;
  state.counters["cli_faults"] = cliTotal.pageFaults / n;
  state.counters["hello_faults"] = helloTotal.pageFaults / n;
  state.counters["cli_libs"] = LibrariesLoaded(cli);
  state.counters["hello_libs"] = LibrariesLoaded(hello);
}
BENCHMARK(BM_CliStartBesideQtCoreHello)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
