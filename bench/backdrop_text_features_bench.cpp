// Backdrop names: 2,000 text points over a chart of 5 x 4 tiles of 100 km, each with a spot,
// read from a layer file and built into the backdrop layer's text features, the whole chart in
// view at 512 m a pixel. Placing every name, as each prepared drawing does, and the redraw with
// that preparation, at 1280 x 800 and 1920 x 1080. Target: the full redraw of the whole map with
// preparation within 250 ms median.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/bench_backdrop_document.h"
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "drawing/test_commands.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_layer.h"
#include "map/backdrop_text_features.h"
#include "map/first_chart.h"
#include "map/test_map_window.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"

namespace {

using namespace backdrop_kinds;

constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kPointsEach = 100;
constexpr LONG kMetresPerPixel = 512;
// "pop text - L urban" of the first chart's tables: shown at every step, with a spot.
constexpr LONG kNamesKey = 0x00CB03E8;
// The text's offset from its point: 6 pixels right, 6 up.
constexpr LONG kRightOfSpot = static_cast<LONG>(0xFFFA0006);

class TextScene {
 public:
  TextScene(int width, int height) : chart_("north"), target_(width, height), pixels_(0, 0, width, height) {
    StartBackdropDocument(app_);
    chart_.ParseDefinition("north,2,(0,0),(0,0),500000,400000,100000,100000,1024,1024");
    chart_.GetTileManager()->BuildTiles(CString());
    const std::string path = app_.dir.File("names.lyr");
    Write(path);
    backdrop_ = std::make_unique<FBackdrop>(&chart_, "");
    backdrop_->Reload(path.c_str(), FBackdrop::kReloadClear, nullptr);
    backdrop_->BuildFeatures(&layer_, nullptr);
    const FGridRect all = chart_.GetGridRect();
    const double x = (all.Left() + all.Right()) / 2;
    const double y = (all.Top() + all.Bottom()) / 2;
    const double halfWidth = width / 2.0 * kMetresPerPixel;
    const double halfHeight = height / 2.0 * kMetresPerPixel;
    view_ = std::make_unique<ROroTransform>(FGridRect(FGridPoint(x - halfWidth, y + halfHeight),
                                                      FGridPoint(x + halfWidth, y - halfHeight)),
                                            FScale(kMetresPerPixel, 1), -1);
  }
  ~TextScene() { layer_.RemoveAllFeatures(TRUE); }

  void Redraw(bool draw) {
    ROroContext context(target_.dc, view_.get());
    layer_.Prepare(&context);
    if (draw) layer_.DrawFeatures(&context, pixels_);
  }
  // The names placed by the last preparation.
  int Placed() const {
    FFeatureList all;
    for (FFeatureCursor cursor(&layer_.GetFeatures()); cursor.Next();) cursor.GetCurrentFeature()->CollectDescendants(all);
    int placed = 0;
    for (int i = 0; i < static_cast<int>(all.GetCount()); ++i) {
      const auto* point = dynamic_cast<const FTextpointFeature*>(all.GetFeatureAt(i));
      placed += point && !point->GetPixelRect().IsUndefined();
    }
    return placed;
  }

 private:
  // One text sublayer, a tile sublayer per tile and 100 names in each, laid out at 256, 512 and
  // 1024 m a pixel.
  void Write(const std::string& path) {
    FBackdrop backdrop(&chart_, "");
    auto* names = new FChartTextSublayer(kChartTextSublayer, nullptr, &backdrop, "north.names");
    names->SetSublayerKey(kNamesKey);
    backdrop.GetEntities().Add(names);
    std::mt19937 random(11);
    // Clear of the tile's edges by more than the coarsest snapping.
    std::uniform_real_distribution<double> within(1024, 100000 - 1024);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        auto* tile = new FTileTextSublayer(kTileTextSublayer, names, nullptr,
                                           chart_.GetTileGridName(column, row, CString()));
        names->AddChild(tile);
        const FGridRect rect = chart_.GetTileRect(column, row);
        for (int p = 0; p < kPointsEach; ++p) {
          const std::string name = "Place " + std::to_string(row * 1000 + column * 100 + p);
          auto* point = new FTextpointEntity(kTextpoint, tile, nullptr, name.c_str());
          tile->AddChild(point);
          const LONG x = static_cast<LONG>(rect.Left() + within(random));
          const LONG y = static_cast<LONG>(rect.Bottom() + within(random));
          for (LONG scale : {256, 512, 1024}) {
            auto buffer = BufferOf(TextRecord({{x, y}}, {name}, {}, 0, {1, scale, kRightOfSpot, 0}));
            point->AddCommand(ReadCommand(buffer.get(), point).release());
          }
        }
      }
    }
    backdrop.Write(path.c_str());
  }

  map_testing::MapApplication app_;
  FChart chart_;
  std::unique_ptr<FBackdrop> backdrop_;
  FBackdropLayer layer_{nullptr, 0};
  graphics_testing::ColourDC target_;
  FRect pixels_;
  std::unique_ptr<ROroTransform> view_;
};

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

void Label(benchmark::State& state, const char* what) {
  state.SetLabel(std::to_string(state.range(0)) + " x " + std::to_string(state.range(1)) + ", 2,000 names at " +
                 std::to_string(kMetresPerPixel) + " m/px, " + what +
                 "; target: the whole map's full redraw with preparation 250 ms median");
}

}  // namespace

static void BM_BackdropNamesPlacement(benchmark::State& state) {
  TextScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.Redraw(false);
  if (scene.Placed() != kColumns * kRows * kPointsEach) state.SkipWithError("not every name was placed");
  for (auto _ : state) scene.Redraw(false);
  Label(state, "placement (preparation)");
}
BENCHMARK(BM_BackdropNamesPlacement)->Apply(Sizes);

static void BM_BackdropNamesPreparedRedraw(benchmark::State& state) {
  TextScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.Redraw(true);
  if (scene.Placed() != kColumns * kRows * kPointsEach) state.SkipWithError("not every name was placed");
  for (auto _ : state) scene.Redraw(true);
  Label(state, "placed and drawn with their spots");
}
BENCHMARK(BM_BackdropNamesPreparedRedraw)->Apply(Sizes);
