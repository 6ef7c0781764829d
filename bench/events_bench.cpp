#include <benchmark/benchmark.h>

#include <thread>

#include "foundation/event.h"

// The drawing thread polls its cancel event between features.
static void BM_EventPoll(benchmark::State& state) {
  FAutoEvent cancel;
  for (auto _ : state) benchmark::DoNotOptimize(cancel.IsSignalled());
}
BENCHMARK(BM_EventPoll);

// From Set on one thread to the waiting thread's return from WaitAny.
static void BM_EventWakeUp(benchmark::State& state) {
  FAutoEvent ping, pong, stop;
  FEventList list;
  list.Add(&ping);
  list.Add(&stop);
  std::thread other([&] {
    while (list.WaitAny(static_cast<DWORD>(-1)) == 0) pong.Set();
  });
  for (auto _ : state) {
    ping.Set();
    pong.Wait(static_cast<DWORD>(-1));
  }
  stop.Set();
  other.join();
}
BENCHMARK(BM_EventWakeUp);
