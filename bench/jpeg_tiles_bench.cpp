// A view of JPEG chart tiles: 30 tiles of 256 x 256, each decoded anew as it is drawn (the
// DIB's block handed to a temporary image, near-white keyed out). Target: 100 ms for the 30.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/heap.h"
#include "graphics/di_bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/application.h"
#include "platform/gdi/dib.h"

namespace {

constexpr int kTiles = 30;
constexpr LONG kTileSide = 256;

std::vector<BYTE> ChartTile() {
  std::ifstream file(std::string(SKORVELAN_SOURCE_DIR) + "/graphics/testdata/chart_256.jpg", std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

static void BM_DrawJpegTiles(benchmark::State& state) {
  FApplication app;
  app.StartGdiPlus();
  const std::vector<BYTE> jpeg = ChartTile();
  if (jpeg.empty()) {
    state.SkipWithError("the chart tile fixture is missing");
    return;
  }
  FHeap heap("tiles");
  heap.Create(FALSE);
  const BITMAPINFOHEADER header{40, kTileSide, kTileSide, 1, 0, BI_JPEG, static_cast<DWORD>(jpeg.size()), 0, 0, 0, 0};
  std::vector<std::unique_ptr<FDIBitmap>> tiles;
  for (int i = 0; i < kTiles; ++i) {
    auto tile = std::make_unique<FDIBitmap>(&heap, 0, &header);
    if (BYTE* block = tile->AttachBuffer()) std::memcpy(block, jpeg.data(), jpeg.size());
    tile->Unlock();
    tiles.push_back(std::move(tile));
  }
  // Six across and five down, as a 1920 x 1080 window shows them.
  graphics_testing::ColourDC window(1920, 1080);
  const FRect source(0, 0, kTileSide, kTileSide);
  for (auto _ : state) {
    for (int i = 0; i < kTiles; ++i) {
      const LONG left = (i % 6) * 320;
      const LONG top = (i / 6) * 216;
      benchmark::DoNotOptimize(tiles[i]->Draw(window.dc, source, FRect(left, top, left + kTileSide, top + kTileSide)));
    }
  }
  if (window.image.Count(RGB(255, 255, 255)) == 1920 * 1080) state.SkipWithError("no tile was drawn");
  state.SetLabel("30 tiles of 256 x 256; target 100 ms");
  app.ShutdownGdiPlus();
}
BENCHMARK(BM_DrawJpegTiles)->Unit(benchmark::kMillisecond);
