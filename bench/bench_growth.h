#pragma once
// How a cost grows with its input: the work timed at n and at 4n, averaged over the benchmark's
// iterations, both times and their ratio reported beside the target of linear growth (a ratio
// near 4; a walk from the start for every item gives near 16).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

inline constexpr const char* kLinearGrowthTarget = "target: linear (ratio ≈ 4)";

// Seconds that work() took, or -1 when it returned false.
template <typename Work>
double SecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const bool done = work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return done ? took.count() : -1;
}

// run(count) gives the seconds the work took for count items, below 0 when it failed.
template <typename Run>
void ReportGrowth(benchmark::State& state, int n, Run run, const std::string& what = std::string()) {
  double atN = 0;
  double at4N = 0;
  for (auto _ : state) {
    const double one = run(n);
    const double four = run(4 * n);
    if (one < 0 || four < 0) {
      state.SkipWithError("the input was not read whole");
      return;
    }
    atN += one;
    at4N += four;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["n"] = n;
  state.counters["s_at_n"] = atN / runs;
  state.counters["s_at_4n"] = at4N / runs;
  state.counters["ratio"] = atN > 0 ? at4N / atN : 0;
  state.SetLabel(what.empty() ? std::string(kLinearGrowthTarget) : what + "; " + kLinearGrowthTarget);
}
