#pragma once
// How a cost grows with its input: the work timed at n and at 4n, averaged over the benchmark's
// iterations, both times and their ratio reported beside the target of linear growth (a ratio
// near 4; a walk from the start for every item gives near 16).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The issue-level target for a reader of outside input: time grows at most as n log n, which
// over n to 8n reads as a log-log slope of at most 1.2.
inline constexpr const char* kGrowthExponentTarget = "target: exponent <= 1.2";

// run(count) gives the seconds the work took for count items, below 0 when it failed. Timed at
// n, 2n, 4n and 8n, the best of the benchmark's iterations at each size (the least disturbed
// by other work); the exponent is the least-squares slope of log time over log size.
template <typename Run>
void ReportGrowthExponent(benchmark::State& state, int n, Run run, const std::string& what = std::string()) {
  constexpr int kSizes = 4;
  double best[kSizes] = {-1, -1, -1, -1};
  for (auto _ : state) {
    for (int k = 0; k < kSizes; ++k) {
      const double took = run(n << k);
      if (took < 0) {
        state.SkipWithError("the input was not read whole");
        return;
      }
      if (best[k] < 0 || took < best[k]) best[k] = took;
    }
  }
  double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
  for (int k = 0; k < kSizes; ++k) {
    const double x = std::log(static_cast<double>(n << k)), y = std::log(std::max(best[k], 1e-9));
    sumX += x, sumY += y, sumXX += x * x, sumXY += x * y;
    state.counters["s_at_" + std::to_string(1 << k) + "n"] = best[k];
  }
  state.counters["n"] = n;
  state.counters["exponent"] = (kSizes * sumXY - sumX * sumY) / (kSizes * sumXX - sumX * sumX);
  state.SetLabel(what.empty() ? std::string(kGrowthExponentTarget) : what + "; " + kGrowthExponentTarget);
}
