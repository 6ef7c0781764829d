#pragma once
// For the NOTAM drawing benchmarks: a 1920 x 1080 map bitmap with GDI+ started for the airspace
// layer and views over a chart area at any scale, the layer over a merged bulletin, its redraw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "airspace_ui/airspace_layer.h"
#include "bench/bench_chart_airspace.h"
#include "bench/bench_notam_bulletin.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"

namespace bench_notams {

class MapBitmap {
 public:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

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
  // The view from the area's lower left corner, the whole area shown at a margin of 1.02; a
  // larger margin zooms out.
  std::unique_ptr<ROroContext> Context(const FGridRect& area, std::unique_ptr<ROroTransform>& view, double margin = 1.02) {
    const double metres = std::max(area.Width() / kWidth, area.Height() / kHeight) * margin;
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

// The chart's document made ready for the airspace layer; false, the benchmark skipped, when
// the chart has no airspace.
inline bool OpenChart(ChartAirspace& chart, benchmark::State& state) {
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return false;
  }
  chart.Document().OnNewDocument();
  chart.Document().SetChartManager(&chart.Manager());
  return true;
}

// A layer over the chart's airspace with the bulletin of the count merged; null when not every
// NOTAM was read.
inline std::unique_ptr<FAirspaceLayer> MergedLayer(ChartAirspace& chart, int count) {
  if (MergeSeconds(chart, count) < 0) return nullptr;
  auto layer = std::make_unique<FAirspaceLayer>(nullptr, nullptr);
  layer->BuildFeatures();
  return layer;
}

// The map's redraw of the layer: prepared for the view, its zones, then its NOTAMs with their
// margin band (the selection pass).
inline bool Redraw(FAirspaceLayer& layer, ROroContext* context) {
  layer.Prepare(context);
  layer.DrawFeatures(context, context->GetPixelRect());
  layer.DrawSelection(context, context->GetPixelRect());
  return true;
}

}  // namespace bench_notams
