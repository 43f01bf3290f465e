// Wall and CPU time of one run: ours from the process's own usage, a peer's from its children's.
// Wall time swings with the page cache on this kind of machine; CPU time (user + system) does not.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace pw::bench {

struct Timing {
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

inline double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// who: RUSAGE_SELF for work done in this process, RUSAGE_CHILDREN for a command it waits for.
template <typename Work>
Timing Time(int who, Work work) {
  const double cpuBefore = CpuSeconds(who);
  const auto start = std::chrono::steady_clock::now();
  work();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {wall, CpuSeconds(who) - cpuBefore};
}

inline void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0)
    throw std::runtime_error("failed: " + command);
}

// A peer's shell command: its wall time and the CPU time of the shell and what it started.
inline Timing TimeCommand(const std::string& command) {
  return Time(RUSAGE_CHILDREN, [&] { Run(command); });
}

// Reports the run's wall time as the iteration's time and adds its CPU time to the mean that
// the "cpu_ms" counter shows (Google Benchmark's own CPU column counts only this thread).
inline void Record(benchmark::State& state, const Timing& timing) {
  state.SetIterationTime(timing.wallSeconds);
  state.counters["cpu_ms"] = benchmark::Counter(
      state.counters["cpu_ms"].value + timing.cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

}  // namespace pw::bench
