// NOTAMs > Filter over a bulletin of n to 8n NOTAMs merged into the chart's airspace, with
// the area, date, time, ceiling and category limits set and a mark on every seventh NOTAM.
// Target: exponent at most 1.2 (the cost per NOTAM flat).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_growth.h"
#include "bench/bench_notam_bulletin.h"
#include "notam/notam_filter.h"
#include "notam/notam_reference_files.h"

namespace {

void BM_NotamFilterGrowth(benchmark::State& state) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  FFlightChartManager& manager = chart.Manager();
  manager.WriteChartString(kNotamCoordLimitsKey, "0,51.8,50.8,0.0,-3.0");
  manager.WriteChartString(kNotamDateLimitsKey, "0,20260501,20260601,20260620");
  manager.WriteChartString(kNotamTimeLimitsKey, "0,08:00:00,18:00:00");
  manager.WriteChartString(kNotamCeilingKey, "0,2450");
  manager.WriteChartString(kNotamXCategoriesKey, "F,M,L,C,I,N,P,S");
  manager.WriteChartString(kNotamXCriteriaKey, "CA,CC,CD");
  ReportGrowthExponent(
      state, static_cast<int>(state.range(0)),
      [&](int count) {
        if (bench_notams::MergeSeconds(chart, count) < 0) return -1.0;
        FDefinitionMap& marks = chart.Airspace().GetNotamStatusMap();
        for (int i = 0; i < count; i += 7) {
          char mark[32];
          std::snprintf(mark, sizeof mark, "A%04d/26,%s", i + 1, i % 14 ? "VH" : "NP");
          marks.AddDefinition(mark, TRUE);
        }
        FImportStatus counts;
        return SecondsOf([&] {
          ApplyNotamFilter(&chart.Airspace(), counts);
          return counts.GetCount("total NOTAMs") == bench_notams::DistinctNames(count);
        });
      },
      "the filter over 8,000 NOTAMs");
}
BENCHMARK(BM_NotamFilterGrowth)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
