// Chart tiles: selecting a 20 x 20 chart of 3072-pixel tiles (400 grid tiles, 1,200 sub-tile
// files tested, 800 of them opened and read; target 1 s), and drawing the tiles of a 1920 x 1080
// view with the pieces in memory (target 16 ms) and from the files (target 100 ms). The same
// for the first chart as data/ holds it: selected with its tiles and backdrop, and the quick
// drawing of its tiles over a 1920 x 1080 view of the whole chart, the first and later times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "charts/tile_test_support.h"
#include "foundation/heap.h"
#include "geo/scale.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/first_chart.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"

namespace {

using namespace tile_testing;

constexpr int kSide = 20;
constexpr double kTileMetres = 100000;
constexpr LONG kPixels = 3072;
constexpr LONG kPiece = 256;

std::vector<BYTE> ChartPiece() {
  std::ifstream file(std::string(SKORVELAN_SOURCE_DIR) + "/graphics/testdata/chart_256.jpg", std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Seven images, reductions 1 to 64; the finest cut into 256-pixel JPEG pieces, the others one
// piece each.
std::vector<BYTE> TileFile(const FChart& chart, int column, int row, const std::vector<BYTE>& jpeg) {
  TileLayout layout;
  const FGridRect rect = chart.GetTileRect(column, row);
  layout.west = static_cast<LONG>(rect.Left());
  layout.north = static_cast<LONG>(rect.Top());
  layout.east = static_cast<LONG>(rect.Right());
  layout.south = static_cast<LONG>(rect.Bottom());
  for (int reduction : FChart::kTileReductions) {
    Image image{kPixels / reduction, kPixels / reduction, {}};
    const LONG step = reduction == 1 ? kPiece : image.width;
    for (LONG y = 0; y < image.height; y += step) {
      for (LONG x = 0; x < image.width; x += step) image.pieces.push_back(JpegPiece(x, y, kPiece, kPiece, jpeg));
    }
    layout.images.push_back(std::move(image));
  }
  return TileBytes(layout);
}

constexpr char kDefinition[] = "[Big]\r\nDefinition = Big,2,(0,0),(0,0),2000000,2000000,100000,100000,3072,3072\r\n";

struct ChartFolder {
  ChartFolder() {
    std::ofstream(folder.File("charts.ini")) << kDefinition;
    FChartManager manager(folder.File("charts.ini").c_str(), folder.Path().c_str(), "charts");
    manager.Load();
    const FChart& chart = *manager.GetChartList().GetAt(0);
    std::filesystem::create_directories(chart.GetTilesFolder().GetString());
    const std::vector<BYTE> jpeg = ChartPiece();
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        const std::vector<BYTE> bytes = TileFile(chart, column, row, jpeg);
        WriteBytes(chart.GetTilePath(column, row, "track").GetString(), bytes);
        WriteBytes(chart.GetTilePath(column, row, "photo").GetString(), bytes);
      }
    }
  }
  platform::testing::TemporaryFolder folder;
};

}  // namespace

static void BM_SelectTwentyByTwentyChart(benchmark::State& state) {
  ROroApplication app("Skorvelan");
  app.OnInit("");
  app.BuildProjections();
  platform::testing::ResetHarness();
  ChartFolder charts;
  for (auto _ : state) {
    FChartManager manager(charts.folder.File("charts.ini").c_str(), charts.folder.Path().c_str(), "charts");
    manager.Load();
    if (!manager.Select("Big", TRUE)) {
      state.SkipWithError("the chart was not selected");
      break;
    }
  }
  state.SetLabel("400 grid tiles, 1,200 files tested; target 1 s");
}
BENCHMARK(BM_SelectTwentyByTwentyChart)->Unit(benchmark::kMillisecond);

// The tiles of the view drawn once (kept as a PNG in the folder SKORVELAN_BENCH_PICTURES names,
// if set, so that a change meant only for speed can be compared byte for byte), then timed; from
// the files, the chart's heap is renewed before each drawing, so every piece is read and decoded
// again, as at the first drawing after the chart was selected.
static void DrawTilesOfView(benchmark::State& state, FChart& chart, const ROroTransform& view, bool fromFiles,
                            const std::string& picture) {
  graphics_testing::ColourDC window(1920, 1080);
  ROroLayer layer(nullptr, 9351, 0);
  ROroContext context(window.dc, &view);
  chart.GetTileManager()->DrawTiles(context, &layer);
  state.counters["blank_pixels"] = window.image.Count(RGB(255, 255, 255));
  if (window.image.Count(RGB(255, 255, 255)) == 1920 * 1080) state.SkipWithError("no tile was drawn");
  if (const char* pictures = std::getenv("SKORVELAN_BENCH_PICTURES")) window.image.SavePng(std::string(pictures) + "/" + picture);
  for (auto _ : state) {
    if (fromFiles) {
      state.PauseTiming();
      chart.Unload();
      chart.GetHeap()->Create(TRUE);
      state.ResumeTiming();
    }
    chart.GetTileManager()->DrawTiles(context, &layer);
  }
}

static void DrawView(benchmark::State& state, bool fromFiles) {
  ROroApplication app("Skorvelan");
  app.OnInit("");
  app.BuildProjections();
  app.StartGdiPlus();
  platform::testing::ResetHarness();
  ChartFolder charts;
  FChartManager manager(charts.folder.File("charts.ini").c_str(), charts.folder.Path().c_str(), "charts");
  manager.Load();
  if (!manager.Select("Big", TRUE)) {
    state.SkipWithError("the chart was not selected");
    app.ShutdownGdiPlus();
    return;
  }
  // The finest images at one pixel each, the view across four tiles' corner.
  const double metresPerPixel = kTileMetres / kPixels;
  const FGridPoint corner(5 * kTileMetres - 960 * metresPerPixel, 15 * kTileMetres + 540 * metresPerPixel);
  const ROroTransform view(FGridRect(corner, 1920 * metresPerPixel, 1080 * metresPerPixel), FScale(metresPerPixel), -1);
  DrawTilesOfView(state, *manager.GetCurrentChart(), view, fromFiles, fromFiles ? "tiles_from_files.png" : "tiles_in_memory.png");
  state.SetLabel(fromFiles ? "1920 x 1080, pieces read from the files; target 100 ms"
                           : "1920 x 1080, pieces in memory; target 16 ms");
  app.ShutdownGdiPlus();
}

static void BM_DrawViewOfTilesInMemory(benchmark::State& state) { DrawView(state, false); }
BENCHMARK(BM_DrawViewOfTilesInMemory)->Unit(benchmark::kMillisecond);

static void BM_DrawViewOfTilesFromFiles(benchmark::State& state) { DrawView(state, true); }
BENCHMARK(BM_DrawViewOfTilesFromFiles)->Unit(benchmark::kMillisecond);

namespace {

// The first chart copied from data/ into a folder of its own, read by a document whose charts
// build their backdrops, as at start-up.
struct FirstChartFolder {
  FirstChartFolder() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    app.OnInit("");
    app.BuildProjections();
    app.StartGdiPlus();
    platform::testing::ResetHarness();
    document.OnNewDocument();
    app.SetDefaultDocument(&document);
    InstallChartBackdropFactory();
    const std::filesystem::path data(SKORVELAN_SOURCE_DIR "/data");
    std::filesystem::copy_file(data / "charts.ini", folder.File("charts.ini"));
    std::filesystem::copy(data / "Charts", folder.File("Charts"), std::filesystem::copy_options::recursive);
  }
  ~FirstChartFolder() {
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }
  std::unique_ptr<FChartManager> Manager() const {
    auto manager = std::make_unique<FChartManager>(folder.File("charts.ini").c_str(), folder.File("Charts").c_str(), "Charts");
    manager->Load();
    return manager;
  }

  ROroApplication app{"Skorvelan"};
  ROroDocument document;
  platform::testing::TemporaryFolder folder;
};

}  // namespace

static void BM_SelectFirstChart(benchmark::State& state) {
  FirstChartFolder charts;
  for (auto _ : state) {
    const std::unique_ptr<FChartManager> manager = charts.Manager();
    if (!manager->Select(first_chart::kName, TRUE)) {
      state.SkipWithError("the first chart was not selected");
      break;
    }
  }
  state.SetLabel("18 grid tiles, 36 tile files and the backdrop; target 1 s");
}
BENCHMARK(BM_SelectFirstChart)->Unit(benchmark::kMillisecond);

// The whole chart in a 1920 x 1080 view, as the map shows it at first.
static void QuickDrawingOfFirstChart(benchmark::State& state, bool first) {
  FirstChartFolder charts;
  const std::unique_ptr<FChartManager> manager = charts.Manager();
  if (!manager->Select(first_chart::kName, TRUE) || !manager->GetCurrentChart()) {
    state.SkipWithError("the first chart was not selected");
    return;
  }
  FChart& chart = *manager->GetCurrentChart();
  const double metresPerPixel = 600000.0 / 1920;
  const FGridPoint centre = chart.GetGridRect().GetCentre();
  const FGridPoint corner(centre.GetX() - 960 * metresPerPixel, centre.GetY() + 540 * metresPerPixel);
  const ROroTransform view(FGridRect(corner, 1920 * metresPerPixel, 1080 * metresPerPixel), FScale(metresPerPixel), -1);
  DrawTilesOfView(state, chart, view, first, first ? "first_chart_first.png" : "first_chart_later.png");
  state.SetLabel(first ? "1920 x 1080, the first time; target 100 ms" : "1920 x 1080, later; target 16 ms");
}

static void BM_FirstChartQuickDrawingFirstTime(benchmark::State& state) { QuickDrawingOfFirstChart(state, true); }
BENCHMARK(BM_FirstChartQuickDrawingFirstTime)->Unit(benchmark::kMillisecond);

static void BM_FirstChartQuickDrawingLater(benchmark::State& state) { QuickDrawingOfFirstChart(state, false); }
BENCHMARK(BM_FirstChartQuickDrawingLater)->Unit(benchmark::kMillisecond);
