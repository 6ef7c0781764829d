#include <benchmark/benchmark.h>

#include <string>

#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/time_of_day.h"

// Every table cell, report line and KML coordinate goes through a digit picture.
static void BM_PictureInteger(benchmark::State& state) {
  double value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatByPicture(value, kIntegerPicture));
    value += 37;
  }
}
BENCHMARK(BM_PictureInteger);

static void BM_PictureDecimal(benchmark::State& state) {
  double value = 0.125;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FDecimal(value, 0, CString(), kDecimalPicture).GetString(CString()));
    value += 1.375;
  }
}
BENCHMARK(BM_PictureDecimal);

// Fix times in tables, reports and the barograph's labels.
static void BM_TimePicture(benchmark::State& state) {
  LONG seconds = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FTime::FromSeconds(seconds).GetString(kDurationPicture));
    seconds = (seconds + 3607) % 200000;
  }
}
BENCHMARK(BM_TimePicture);

// Import and definition files: lines of comma-separated fields, some quoted.
static void BM_CsvLines(benchmark::State& state) {
  const CString line = "B1234567,\"Alpine, north\",4712.345N,01123.456E,1532m,\"say \"\"hi\"\"\",,end";
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(FCSVList(line, TRUE));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CsvLines);
