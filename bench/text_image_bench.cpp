// Backdrop labels: every text point makes its label image once per text, font and scale, so a
// change of scale makes hundreds of them. Target: 100 labels in 100 ms.
#include <benchmark/benchmark.h>

#include "foundation/point.h"
#include "foundation/string_list.h"
#include "geo/angle.h"
#include "graphics/draw_font.h"
#include "graphics/text_image.h"
#include "graphics/application.h"
#include "platform/testing/headless_application.h"

namespace {

constexpr int kLabels = 100;

}  // namespace

static void BM_MakeTextImages(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  FApplication app;
  app.StartGdiPlus();
  {
    // Font and labels live in this inner block so that they are destroyed before ShutdownGdiPlus
    // below.
    FDrawFont font(812, "Label 12,Arial,12,400,,,(3,2)");
    const char* names[] = {"Wasserkuppe", "Hahnweide", "Lake Constance", "EDST 1234 m", "Klippeneck"};
    // Summed over all iterations: a single label without pixels fails the run after the loop.
    int missing = 0;
    for (auto _ : state) {
      for (int i = 0; i < kLabels; ++i) {
        const FStringList lines = FStringList::Of(names[i % 5]);
        // Odd i passes a float slant of -0.2, even i an FAngle from 0 up to 0.98. With five names
        // and two forms, each name gets both: i = 5 slants Wasserkuppe, i = 10 turns it by 0.1.
        if (i % 2) {
          const FTextImage label(&lines, &font, FPoint(0, 0), -0.2f, FALSE, 0);
          benchmark::DoNotOptimize(label.GetBitmap());
          missing += !label.HasPixels();
        } else {
          const FTextImage label(&lines, &font, FPoint(0, 0), FAngle(0.01 * i), FALSE, 0);
          benchmark::DoNotOptimize(label.GetBitmap());
          missing += !label.HasPixels();
        }
      }
    }
    if (missing > 0) state.SkipWithError("a label was made without its image");
    // Items are labels, not passes, so the reported rate is labels per second.
    state.SetItemsProcessed(state.iterations() * kLabels);
    state.SetLabel("100 labels, half slanted, half turned; target 100 ms");
  }
  app.ShutdownGdiPlus();
}
BENCHMARK(BM_MakeTextImages)->Unit(benchmark::kMillisecond);
