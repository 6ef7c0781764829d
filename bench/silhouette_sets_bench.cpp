// The map document's symbol sets: silhouettes drawn nine times larger and reduced, or reduced
// from the large one-bit pictures, and the rectangular and soft sets over them, each made on its
// first use; all seventeen are asked for here. Later documents of the process copy the first
// build, so the first build alone is timed, once a run. Target: 250 ms for all.
#include <benchmark/benchmark.h>

#include "map/map_document.h"
#include "graphics/application.h"

static void BM_BuildSilhouetteSets(benchmark::State& state) {
  FApplication app;
  app.StartGdiPlus();
  for (auto _ : state) {
    ROroDocument document;
    document.BuildSymbolShapes();
    const FObjectList& shapes = document.GetMapShapes();
    const auto* shape = document.GetSymbolShape(10);
    benchmark::DoNotOptimize(shape);
    if (!shape || shapes.GetCount() != 17) {
      state.SkipWithError("the symbol sets were not built");
      break;
    }
  }
  state.SetLabel("the map document's seventeen sets, first build; target 250 ms for all");
  app.ShutdownGdiPlus();
}
BENCHMARK(BM_BuildSilhouetteSets)->Unit(benchmark::kMillisecond)->Iterations(1);
