#pragma once
// Work timed once without the main frame's status bar and once with it, so that a benchmark
// shows what the progress shown in the bar costs.
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/testing/message_pump.h"
#include "shell/flight_status_bar.h"
#include "shell/main_frame.h"

namespace bench_status_bar {

inline void ShowStatusBar(FMainFrame& frame, bool shown) {
  FFlightStatusBar* bar = nullptr;
  if (shown) {
    bar = new FFlightStatusBar;
    bar->Create(&frame);
  }
  frame.SetStatusBar(bar);
  frame.RecalcLayout();
  platform::testing::ProcessPendingMessages();
}

// Each iteration times the work (seconds, below 0 when it failed) without and with the bar; the
// iteration's time is the one asked for, the averages and their ratio are the counters.
inline void TimeWithoutAndWithBar(benchmark::State& state, FMainFrame& frame, const std::function<double()>& timed,
                                  bool reportWithBar, const char* failure, const std::string& withCounter) {
  double without = 0;
  double with = 0;
  for (auto _ : state) {
    ShowStatusBar(frame, false);
    const double plain = timed();
    ShowStatusBar(frame, true);
    const double shown = timed();
    if (plain < 0 || shown < 0) {
      state.SkipWithError(failure);
      break;
    }
    without += plain;
    with += shown;
    state.SetIterationTime(reportWithBar ? shown : plain);
  }
  const double runs = static_cast<double>(state.iterations());
  if (runs > 0 && without > 0) {
    state.counters["without_ms"] = 1000 * without / runs;
    state.counters[withCounter] = 1000 * with / runs;
    state.counters["ratio"] = with / without;
  }
}

}  // namespace bench_status_bar
