// Map symbols: a 31 x 31 anti-aliased mask drawn tinted, thousands of times per pass over a
// 1920 x 1080 window, the colour changing as the symbols do. Target: 20 µs a draw.
#include <benchmark/benchmark.h>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/alpha_image.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_test_support.h"
#include "graphics/application.h"

namespace {

constexpr int kDraws = 2000;

}  // namespace

static void BM_DrawTintedMask(benchmark::State& state) {
  FApplication app;
  app.StartGdiPlus();
  // A disc drawn at 9 times the size and reduced, as symbol silhouettes are made.
  GBitmap drawing(279, 279, PixelFormat32bppARGB, RGB(255, 255, 255), 255);
  {
    GGraphics graphics(&drawing);
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(0xFF000000u, &brush);
    GdipFillEllipseI(graphics.GetNative(), reinterpret_cast<GpBrush*>(brush), 20, 20, 239, 239);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  }
  const FAlphaImage mask(&drawing, 9);
  graphics_testing::ColourDC window(1920, 1080);
  const COLORREF inks[] = {RGB(200, 30, 40), RGB(20, 90, 200), RGB(0, 128, 0)};
  for (auto _ : state) {
    for (int i = 0; i < kDraws; ++i) {
      const FPoint at((i * 37) % 1880, (i * 53) % 1040);
      benchmark::DoNotOptimize(mask.DrawTintedWhole(window.dc, at, inks[i % 3]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
  if (window.image.Count(RGB(255, 255, 255)) == 1920 * 1080) state.SkipWithError("no mask was drawn");
  state.SetLabel("2000 draws of a 31 x 31 mask; target 20 us each");
  app.ShutdownGdiPlus();
}
BENCHMARK(BM_DrawTintedMask)->Unit(benchmark::kMillisecond);
