// The NOTAM filter over a bulletin's worth of NOTAMs, and the first showing of a NOTAM, which
// rewrites the whole status file (it only grows).
// Targets: the filter over 1,500 NOTAMs under 100 ms; MarkNotamViewed against a 20,000-line
// status file under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "bench/bench_chart_airspace.h"
#include "charts/flight_chart_manager.h"
#include "foundation/import_status.h"
#include "notam/notam_entity.h"
#include "notam/notam_filter.h"
#include "notam/notam_level.h"
#include "notam/notam_reference_files.h"
#include "notam/notam_vocabularies.h"
#include "platform/core/text_format.h"

namespace {

// A program folder whose current chart has an empty airspace and a "Refdata" folder.
class NotamChart : public ChartAirspace {
 public:
  NotamChart()
      : ChartAirspace("[Zulu]\r\nDefinition = Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\r\n", "Zulu") {
    // The folder is made only when the chart gives a path for it. A constructor returns nothing,
    // so an empty path shows up later, through IsReady, which both benchmarks check before they
    // use the chart.
    if (!GetNotamRefdataFolder().IsEmpty()) std::filesystem::create_directories(GetNotamRefdataFolder().GetString());
  }
  bool IsReady() const { return IsLoaded() && !GetNotamRefdataFolder().IsEmpty(); }
};

// Pads to at least four digits and widens beyond that, so names stay distinct: 7 gives A0007/26,
// 12345 gives A12345/26.
CString NotamName(int i) { return platform::FormatText("A%04d/26", i).c_str(); }

void BM_NotamFilter(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  NotamChart chart;
  if (!chart.IsReady()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  FImportStatus status;
  const LONG restrictions = GetNotamQCategories().FindIdByField("R", 0);
  const char* const levels[] = {"SFC", "2000FT AMSL", "FL100", "UNL"};
  for (int i = 0; i < count; ++i) {
    auto* notam = new FNotamEntity();
    notam->SetName(NotamName(i));
    // The remainders keep x within 10000 to 289999 and y within 10000 to 189999. With 1,500 NOTAMs
    // neither wraps yet: the last centre is at 155403, 101439.
    notam->GenerateCircle(status, FGridPoint(10000 + (i * 97) % 280000, 10000 + (i * 61) % 180000), 3000, nullptr);
    notam->SetHasQLine(TRUE);
    notam->SetQCategory(i % 5 == 0 ? restrictions : 0);
    notam->SetBaseLevel(FNotamLevel(levels[i % 4]));
    // Days stay within 1 to 28, valid in both months, and a start in May with an end in June keeps
    // each period in order: i = 27 runs from 28 May to 3 June.
    notam->GetValidFromDate() = FDate::FromNumbers(1 + i % 28, 5, 2026);
    notam->GetValidToDate() = FDate::FromNumbers(1 + (i + 3) % 28, 6, 2026);
    // The end time can fall before the start time: i = 100 gives 16:40:00 and 01:00:00.
    notam->GetValidFromTime() = FTime::FromSeconds((i * 600) % 86400);
    notam->GetValidToTime() = FTime::FromSeconds((i * 900) % 86400);
    chart.Airspace().AddEntity(notam, status);
    // Multiples of 14 get NP and the other multiples of 7 get VH, under the NOTAM's own name:
    // A0007/26,VH and A0014/26,NP.
    if (i % 7 == 0) chart.Airspace().GetNotamStatusMap().AddDefinition(NotamName(i) + (i % 14 ? ",VH" : ",NP"), TRUE);
  }
  FFlightChartManager& manager = chart.Manager();
  // The limits are written once, ahead of the loop, so writing them is not timed.
  manager.WriteChartString(kNotamCoordLimitsKey, "0,1.5,0.3,2.2,0.4");
  manager.WriteChartString(kNotamDateLimitsKey, "0,20260501,20260510,20260520");
  manager.WriteChartString(kNotamTimeLimitsKey, "0,08:00:00,18:00:00");
  manager.WriteChartString(kNotamCeilingKey, "0,2450");
  manager.WriteChartString(kNotamXCategoriesKey, "F,M,L,C,I,N,P,S");
  manager.WriteChartString(kNotamXCriteriaKey, "CA,CC,CD");
  for (auto _ : state) {
    // Fresh counts on each pass, so no pass adds to the totals of the one before.
    FImportStatus counts;
    ApplyNotamFilter(&chart.Airspace(), counts);
    benchmark::DoNotOptimize(counts.GetCounts().GetCount());
  }
  state.SetLabel("target: under 100 ms for 1,500 NOTAMs");
}
BENCHMARK(BM_NotamFilter)->Arg(1500)->Unit(benchmark::kMillisecond);

void BM_MarkNotamViewed(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  NotamChart chart;
  if (!chart.IsReady()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  FDefinitionMap& marks = chart.Airspace().GetNotamStatusMap();
  for (int i = 0; i < lines; ++i) marks.AddDefinition(NotamName(i) + (i % 3 ? ",NV" : ",V"), TRUE);
  FImportStatus status;
  auto* notam = new FNotamEntity();
  // Takes the name of the middle line, so a mark for this NOTAM is already among the others: with
  // 20,000 lines it is A10000/26, first marked NV.
  notam->SetName(NotamName(lines / 2));
  chart.Airspace().AddEntity(notam, status);
  for (auto _ : state) {
    state.PauseTiming();
    // Puts the mark back to N with the clock stopped, so each timed call starts from the same mark
    // and not from what the previous call left.
    marks.AddDefinition(NotamName(lines / 2) + ",N", TRUE);
    state.ResumeTiming();
    benchmark::DoNotOptimize(chart.Airspace().MarkNotamViewed(notam));
  }
  state.SetLabel("target: under 50 ms with a 20,000-line status file");
}
BENCHMARK(BM_MarkNotamViewed)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
