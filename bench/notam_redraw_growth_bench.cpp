// A whole-chart redraw of the airspace layer holding a bulletin of n to 8n NOTAMs: the layer
// prepared for the view, its zones drawn, then its NOTAMs with their margin band (the
// selection pass). Target: 8,000 NOTAMs redrawn in at most 0.5 s, exponent at most 1.2 (the
// cost per NOTAM flat).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "airspace/airspace_layer.h"
#include "bench/bench_growth.h"
#include "bench/bench_notam_bulletin.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A 1920 x 1080 bitmap to draw on, with GDI+ started for the layer.
class MapBitmap {
 public:
  explicit MapBitmap(ChartAirspace& chart) : chart_(chart) {
    chart_.App().StartGdiPlus();
    display_ = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc_.Attach(::CreateCompatibleDC(display_));
    bitmap_ = ::CreateCompatibleBitmap(display_, kWidth, kHeight);
    old_ = ::SelectObject(dc_, bitmap_);
  }
  ~MapBitmap() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(display_);
    chart_.App().ShutdownGdiPlus();
  }
  MapBitmap(const MapBitmap&) = delete;
  MapBitmap& operator=(const MapBitmap&) = delete;
  // The view over the whole area.
  std::unique_ptr<ROroContext> Context(const FGridRect& area, std::unique_ptr<ROroTransform>& view) {
    const double metres = std::max(area.Width() / kWidth, area.Height() / kHeight) * 1.02;
    view = std::make_unique<ROroTransform>(
        FGridRect(FGridPoint(area.Left(), area.Bottom() + kHeight * metres), FGridPoint(area.Left() + kWidth * metres, area.Bottom())),
        FScale(metres), -1);
    return std::make_unique<ROroContext>(&dc_, view.get(), 0);
  }

 private:
  ChartAirspace& chart_;
  HDC display_ = nullptr;
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

void BM_NotamRedrawGrowth(benchmark::State& state) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  chart.Document().OnNewDocument();
  chart.Document().SetChartManager(&chart.Manager());
  MapBitmap map(chart);
  ReportGrowthExponent(
      state, static_cast<int>(state.range(0)),
      [&](int count) {
        if (bench_notams::MergeSeconds(chart, count) < 0) return -1.0;
        FAirspaceLayer layer(nullptr, nullptr);
        layer.BuildFeatures();
        std::unique_ptr<ROroTransform> view;
        auto context = map.Context(chart.Airspace().RecomputeBounds(), view);
        layer.Prepare(context.get());
        if (layer.GetNotamList().GetCount() != bench_notams::DistinctNames(count)) return -1.0;
        double best = -1;
        for (int run = 0; run < 3; ++run) {
          const double took = SecondsOf([&] {
            layer.Prepare(context.get());
            layer.DrawFeatures(context.get(), context->GetPixelRect());
            layer.DrawSelection(context.get(), context->GetPixelRect());
            return true;
          });
          if (best < 0 || took < best) best = took;
        }
        return best;
      },
      "8,000 NOTAMs redrawn in <= 0.5 s");
}
BENCHMARK(BM_NotamRedrawGrowth)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
