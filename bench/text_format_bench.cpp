/*
 * Times two conversions between text and double: formatting to three decimals into one reused
 * CString, and parsing a number that has two leading spaces.
 */
#include <benchmark/benchmark.h>

#include "platform/core/cstring.h"
#include "platform/core/text_format.h"

static void BM_FormatDecimal(benchmark::State& state) {
  CString s;
  double v = 1234.5678;
  for (auto _ : state) {
    s.Format("%.3f", v);
    benchmark::DoNotOptimize(s.GetString());
  }
}
BENCHMARK(BM_FormatDecimal);

static void BM_ParseDouble(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::ParseDouble("  52.123456"));
}
BENCHMARK(BM_ParseDouble);
