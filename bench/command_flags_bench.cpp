// Flags from other outlines at NOTAM and airspace sizes: duplicate lines hidden in a list of
// 500 segments (target about 1 ms), and the borders of two 500-segment zones merged.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "shapes/command.h"
#include "shapes/command_list.h"
#include "drawing/test_outlines.h"
#include "map/test_drawing_document.h"

namespace {

constexpr int kSegments = 500;
constexpr int kBorder = kSegments / 2;

// A ragged border from west to east, the same for every call.
std::vector<std::pair<double, double>> Border() {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> wobble(-300, 300);
  std::vector<std::pair<double, double>> points;
  for (int k = 0; k <= kBorder; ++k) points.emplace_back(1000.0 * k, wobble(random));
  return points;
}

// The border east, then back west 20 km to the north (or south): 500 segments.
std::unique_ptr<FDrawingEntity> ZoneBeside(double offset) {
  auto points = Border();
  const auto back = Border();
  for (int k = kBorder; k >= 0; --k) points.emplace_back(back[k].first, back[k].second + offset);
  return Path(points);
}

// The commands of the outline with any of the flag bits.
int CountFlagged(FDrawingEntity& outline, DWORD bits) {
  int count = 0;
  FCommandList* list = outline.GetCommandList();
  for (POSITION at = list->GetHeadPosition(); at;) {
    const auto* command = static_cast<const FCommand*>(FPointerList::ElementAt(list->GetNext(at)));
    if (command && (command->GetFlags() & bits)) ++count;
  }
  return count;
}

void BM_HideDuplicateLines(benchmark::State& state) {
  DrawingApplication started;
  // A NOTAM outline drawn along its border and back: half its segments repeat.
  auto points = Border();
  const auto back = Border();
  for (int k = kBorder - 1; k >= 0; --k) points.push_back(back[k]);
  const auto outline = Path(points);
  for (auto _ : state) {
    outline->GetCommandList()->ClearFlags(4);
    outline->GetCommandList()->HideDuplicateLines();
  }
  if (CountFlagged(*outline, 4) == 0) state.SkipWithError("no repeated line was hidden");
  state.SetLabel("500 segments, half repeated; target about 1 ms");
}
BENCHMARK(BM_HideDuplicateLines)->Unit(benchmark::kMillisecond);

void BM_MergeFlagsOfNeighbours(benchmark::State& state) {
  DrawingApplication started;
  for (auto _ : state) {
    state.PauseTiming();
    auto north = ZoneBeside(20000);
    auto south = ZoneBeside(-20000);
    state.ResumeTiming();
    north->MergeFlagsFrom(south.get());
    benchmark::DoNotOptimize(north.get());
    state.PauseTiming();
    const bool marked = CountFlagged(*north, 1) > 0;
    state.ResumeTiming();
    if (!marked) {
      state.SkipWithError("no shared border was marked");
      break;
    }
  }
  state.SetLabel("two 500-segment zones sharing 250 segments");
}
BENCHMARK(BM_MergeFlagsOfNeighbours)->Unit(benchmark::kMillisecond);

}  // namespace
