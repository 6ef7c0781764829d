// A chart backdrop of 2,000 text points and 200,000 image vertices in 400 images of two scales,
// written as a layer file: loading its tree and attributes (a part of the 1 s of a chart
// selection), and the first on-demand reading of every image of one scale (target 1 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "drawing/test_commands.h"
#include "geo/scale.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "app/oro_application.h"
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "map/map_document.h"
#include "platform/testing/harness.h"
#include "platform/testing/temporary_folder.h"

namespace {

using namespace backdrop_kinds;

constexpr int kSublayers = 10;
constexpr int kTiles = 20;
constexpr int kVerticesEach = 500;  // 10 x 20 x 2 images
constexpr int kTextTiles = 20;
// 20 tiles of 100 points give the 2,000 text points, as 400 images of 500 vertices give the
// 200,000 vertices.
constexpr int kPointsEach = 100;

// The application, an empty map document (the tables block is written and read empty) and the
// chart "north" of five by four tiles, to whose folder and tiles the sublayers bind.
class BenchApplication {
 public:
  BenchApplication() : chart("north") {
    app.OnInit("");
    platform::testing::ResetHarness();
    app.SetDefaultDocument(&document);
    // The extent of 500000 by 400000 in tiles of 100000 gives five columns and four rows, so
    // TileName takes 0 to 19; 19 is column 4, row 3.
    chart.ParseDefinition("north,2,(0,0),(0,0),500000,400000,100000,100000,1024,1024");
    chart.GetTileManager()->BuildTiles(CString());
  }
  // Members go in reverse order, the document before the application, so the application must let
  // go of the document here, while both still exist.
  ~BenchApplication() { app.SetDefaultDocument(nullptr); }
  // The name of the tile of the index, row by row.
  CString TileName(int index) const { return chart.GetTileGridName(index % 5, index / 5, CString()); }
  ROroApplication app;
  ROroDocument document;
  FChart chart;
};

CString Number(int value) { return CString(std::to_string(value).c_str()); }

// Links both ways: the child learns its parent in the constructor, and AddChild enters it among
// the parent's children.
template <class T>
T* AddChild(FDrawingEntity* parent, DWORD kind, const CString& name) {
  auto* child = new T(kind, parent, nullptr, name);
  parent->AddChild(child);
  return child;
}

void WriteSample(const std::string& path, BenchApplication& started) {
  FBackdrop backdrop(&started.chart, "");
  // The fixed seed repeats the same walk in each run, so timings compare like with like.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(-500, 500);
  for (int s = 0; s < kSublayers; ++s) {
    auto* sublayer = new FChartPolySublayer(kChartPolySublayer, nullptr, &backdrop, "north.s" + Number(s));
    // Keeps the keys distinct: 0x50, 0x10050 and so on to 0x90050. The text sublayer's 0x503E8
    // differs from them all in its low half.
    sublayer->SetSublayerKey(0x10000 * s + 0x50);
    backdrop.GetEntities().Add(sublayer);
    for (int t = 0; t < kTiles; ++t) {
      auto* tile = AddChild<FTilePolySublayer>(sublayer, kTilePolySublayer, started.TileName(t));
      for (DWORD scale : {25u, 50u}) {
        auto* image = AddChild<FTilePolyImage>(tile, kTilePolyImage, Number(static_cast<int>(scale)));
        image->SetScale(FScale(scale, 1));
        double x = 0;
        double y = 0;
        // This line brings the first two vertices, so the loop below starts at 2 and adds 498 more
        // to reach 500.
        image->AddCommand(new FLineCommand(FGridPoint(x, y), FGridPoint(x + 10, y), 0));
        for (int v = 2; v < kVerticesEach; ++v) image->AddCommand(new FLinetoCommand(FGridPoint(x += step(random), y += step(random)), 0));
      }
    }
  }
  auto* names = new FChartTextSublayer(kChartTextSublayer, nullptr, &backdrop, "north.names");
  names->SetSublayerKey(0x503E8);
  backdrop.GetEntities().Add(names);
  for (int t = 0; t < kTextTiles; ++t) {
    auto* tile = AddChild<FTileTextSublayer>(names, kTileTextSublayer, started.TileName(t));
    for (int p = 0; p < kPointsEach; ++p) {
      auto* point = AddChild<FTextpointEntity>(tile, kTextpoint, "place" + Number(p));
      // The text command is made by writing a record into a buffer and reading it back; release()
      // then gives up the pointer to the point.
      auto buffer = BufferOf(TextRecord({{p * 100, t * 100}}, {"Place"}, {}, 0, {1, 80, 0x0002FFFF, 7}));
      point->AddCommand(ReadCommand(buffer.get(), point).release());
    }
  }
  backdrop.Write(path.c_str());
}

void BM_BackdropLoad(benchmark::State& state) {
  BenchApplication started;
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("backdrop Z230b.lyr");
  WriteSample(path, started);
  for (auto _ : state) {
    // Made and destroyed within the timed loop, so the time covers freeing the tree as well as
    // loading it.
    FBackdrop backdrop(&started.chart, "");
    // The ten polygon sublayers and the one of names make 11 entities at the top level.
    if (!backdrop.Reload(path.c_str(), 7, nullptr) || backdrop.GetEntities().GetCount() != kSublayers + 1) {
      state.SkipWithError("the backdrop did not load whole");
      break;
    }
  }
  state.SetLabel("2,000 text points, 400 images of 500 vertices; part of the 1 s of a chart selection");
}
BENCHMARK(BM_BackdropLoad)->Unit(benchmark::kMillisecond);

void BM_FirstVisitOfAScale(benchmark::State& state) {
  BenchApplication started;
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("backdrop Z230b.lyr");
  WriteSample(path, started);
  // Each run loads a new backdrop with the clock stopped, so every image is read for the first
  // time and only the on-demand reading is timed.
  for (auto _ : state) {
    state.PauseTiming();
    auto backdrop = std::make_unique<FBackdrop>(&started.chart, "");
    backdrop->Reload(path.c_str(), 7, nullptr);
    FPointerList images;
    // Gathers the images of both scales, 400 in all; the loop below picks those of scale 50, one
    // for each of 20 tiles in 10 sublayers, hence the 200 expected.
    backdrop->CollectByKind(images, kTilePolyImage, 0, 0);
    state.ResumeTiming();
    int reloaded = 0;
    for (POSITION pos = images.GetHeadPosition(); pos;) {
      auto* image = static_cast<FTilePolyImage*>(FEntityList::EntityAt(images.GetNext(pos)));
      if (image->GetScale() == FScale(50, 1)) reloaded += image->ReloadOnDemand() ? 1 : 0;
    }
    state.PauseTiming();
    // Freed with the clock stopped, unlike in BM_BackdropLoad. The list's pointers must not be
    // followed after this.
    backdrop.reset();
    state.ResumeTiming();
    if (reloaded != 200) {
      state.SkipWithError(("read " + std::to_string(reloaded) + " of the 200 images").c_str());
      break;
    }
  }
  state.SetLabel("200 images, 100,000 vertices, read on first use; target 1 s");
}
BENCHMARK(BM_FirstVisitOfAScale)->Unit(benchmark::kMillisecond);

}  // namespace
