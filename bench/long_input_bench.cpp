// Long inputs read in linear time: each benchmark runs at 1 KB and 100 KB and shows the time
// per kilobyte. Linear work gives about the same time per kilobyte at both sizes (100 KB takes
// about 100 times as long as 1 KB); quadratic work would take 10,000 times as long.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "foundation/block_buffer.h"
#include "foundation/date_picture.h"
#include "foundation/definition_set.h"
#include "foundation/string_list.h"
#include "foundation/xml_text.h"
#include "graphics/application.h"

namespace {

constexpr const char* kTarget = "target: 100 KB / 1 KB time ratio near 100, not 10,000";

void PerKilobyte(benchmark::State& state) {
  state.counters["time_per_KB"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.SetLabel(kTarget);
}

void BM_JoinTexts(benchmark::State& state) {
  FStringList texts;
  for (int i = 0; i < state.range(0) * 1024 / 8; ++i) texts.AddTail("word ab");  // 7 + separator
  for (auto _ : state) benchmark::DoNotOptimize(texts.JoinWith(",").GetLength());
  PerKilobyte(state);
}
BENCHMARK(BM_JoinTexts)->Arg(1)->Arg(100);

void BM_XmlDecodeAmpersands(benchmark::State& state) {
  const CString text(std::string(static_cast<std::size_t>(state.range(0)) * 1024 - 1, '&') + ";");
  for (auto _ : state) benchmark::DoNotOptimize(StrXmlDecode(text).GetLength());
  PerKilobyte(state);
}
BENCHMARK(BM_XmlDecodeAmpersands)->Arg(1)->Arg(100);

void BM_DatePicture(benchmark::State& state) {
  std::string picture;
  while (picture.size() < static_cast<std::size_t>(state.range(0)) * 1024) picture += "dd/mon-yy ";
  picture.resize(static_cast<std::size_t>(state.range(0)) * 1024);
  const CString text(picture);
  for (auto _ : state) benchmark::DoNotOptimize(FDatePicList(text).GetCount());
  PerKilobyte(state);
}
BENCHMARK(BM_DatePicture)->Arg(1)->Arg(100);

// A stored definition table of one wide row: loaded, its header built, its stored length taken.
void BM_WideDefinitionRow(benchmark::State& state) {
  FApplication application;
  std::string row = "key";
  for (int i = 1; row.size() < static_cast<std::size_t>(state.range(0)) * 1024; ++i) row += "," + std::to_string(i % 1000);
  FStringList stored;
  stored.AddTail("<table title=\"wide\" columns=\"key,name\" />");
  stored.AddTail(CString(row));
  FBuffer written(stored.GetBufferLength());
  stored.AssignTo(&written, 512);
  for (auto _ : state) {
    FBuffer buffer(written.GetSize());
    std::memcpy(buffer.GetData(), written.GetData(), static_cast<std::size_t>(written.GetSize()));
    FDefinitionSet set(0, "");
    set.ExtractFrom(&buffer, 512, nullptr);
    benchmark::DoNotOptimize(set.MakeTableHeader().GetLength());
    benchmark::DoNotOptimize(set.GetBufferLength(512));
  }
  PerKilobyte(state);
}
BENCHMARK(BM_WideDefinitionRow)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
