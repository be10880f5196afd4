// What a whole process costs, measured from outside as a user's shell would see it: the programs
// of the start benchmarks run with fork and exec, their CPU time (user and system) and page
// faults read from wait4.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

struct ProcessCost {
  double cpuMs = 0;
  double pageFaults = 0;
  double firstExposeCpuMs = 0;   // what the process reported on KC_FIRST_EXPOSE_FD
  double firstExposeWallMs = 0;  // from the fork to that report
};

struct Program {
  std::vector<std::string> arguments;    // the program's path first
  std::vector<std::string> environment;  // NAME=value, added to the benchmark's own
};

// Standard input and output go to /dev/null, standard error too unless errorFd is given. With
// reportsFirstExpose, the process gets a pipe in KC_FIRST_EXPOSE_FD (window_start/first_expose.h).
inline ProcessCost RunProgram(const Program& program,
                              bool reportsFirstExpose = false,
                              int errorFd = -1) {
  int report[2] = {-1, -1};
  if (reportsFirstExpose && pipe(report) != 0) std::abort();
  std::vector<std::string> environment = program.environment;
  if (reportsFirstExpose) environment.push_back("KC_FIRST_EXPOSE_FD=" + std::to_string(report[1]));
  std::vector<char*> argv;
  for (const std::string& argument : program.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(errorFd >= 0 ? errorFd : null, STDERR_FILENO);
    for (std::string& variable : environment) putenv(variable.data());
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProcessCost cost;
  if (reportsFirstExpose) {
    close(report[1]);
    char text[64] = {};
    const ssize_t got = read(report[0], text, sizeof text - 1);
    cost.firstExposeWallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    cost.firstExposeCpuMs = got > 0 ? std::atof(text) : 0;
    close(report[0]);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not succeed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  cost.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  cost.pageFaults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
  return cost;
}

// The libraries the dynamic loader maps for the run, the ones loaded on demand included, counted
// from its own report (LD_DEBUG=files).
inline int LibrariesLoaded(Program program, bool reportsFirstExpose = false) {
  FILE* log = std::tmpfile();
  program.environment.push_back("LD_DEBUG=files");
  RunProgram(program, reportsFirstExpose, fileno(log));
  std::rewind(log);
  int libraries = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, log) != nullptr)
    libraries += std::string(line).find("generating link map") != std::string::npos;
  std::fclose(log);
  return libraries;
}

// Totals over the iterations of a benchmark.
struct CostSum {
  ProcessCost total;
  void Add(const ProcessCost& cost) {
    total.cpuMs += cost.cpuMs;
    total.pageFaults += cost.pageFaults;
    total.firstExposeCpuMs += cost.firstExposeCpuMs;
    total.firstExposeWallMs += cost.firstExposeWallMs;
  }
};

}  // namespace bench
