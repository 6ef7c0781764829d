// The airspace layer prepared and drawn again for each change of the view, as a pan or zoom
// does: 2,000 zones (controlled airspace at the surface and above, danger areas, traffic and
// parachute zones) on a 1920 x 1080 map. Targets: plain 100 ms, shaded (three masks and the
// margin and edge bitmaps) 250 ms; the selection glow of 20 selected NOTAMs 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace/airspace_zone.h"
#include "airspace_ui/notam_feature.h"
#include "bench/bench_chart_airspace.h"
#include "foundation/import_status.h"
#include "foundation/string_option.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kZoneSide = 8000;
constexpr double kPitch = 10000;

// The benchmarks' chart airspace holding 2,000 square zones 8 km across in rows 10 km apart,
// a 1920 x 1080 bitmap and the view over them all.
class AirspaceMap {
 public:
  explicit AirspaceMap(int notams = 0) {
    if (!chart_.IsLoaded()) return;
    chart_.App().StartGdiPlus();
    // A new document makes a chart manager of its own: the chart's is put back.
    chart_.Document().OnNewDocument();
    chart_.Document().SetChartManager(&chart_.Manager());
    FAirspace& airspace = chart_.Airspace();
    using namespace airspace_types;
    const DWORD types[] = {kCtr, kCta, kDanger, kRestricted, kAtz, kPjz, kCtr, kTma};
    FImportStatus status;
    // As a reader does: the indexes are rebuilt once at the end.
    airspace.HoldIndexes(TRUE);
    for (int z = 0; z < 2000; ++z) {
      const double x = (z % 50) * kPitch, y = (z / 50) * kPitch;
      FLevelList levels;
      levels.AddLevel(FAirspaceLevel(z % 3 ? "SFC" : "1500,ALT", 0));
      auto* zone = new FAirspaceZone(nullptr, CString(), CString("ZONE ") + std::to_string(z).c_str(), types[z % 8], 0,
                                     levels, FAirspaceLevel("65,FL", 0), CString());
      zone->MoveTo(FGridPoint(x, y));
      zone->AddLineTo(FGridPoint(x + kZoneSide, y));
      zone->AddLineTo(FGridPoint(x + kZoneSide, y + kZoneSide));
      zone->AddLineTo(FGridPoint(x, y + kZoneSide));
      zone->AddLineTo(FGridPoint(x, y));
      zone->AddLabel(FGridPoint(x + kZoneSide / 2, y + kZoneSide / 2));
      zone->MakeIdentifier();
      airspace.AddEntity(zone, status);
    }
    // NOTAMs over the first rows, each a square of coordinates with a label.
    for (int n = 0; n < notams; ++n) {
      const double x = (n % 10) * kPitch + 1000, y = (n / 10) * kPitch + 1000;
      FLevelList none;
      auto* notam = new FAirspaceZone(nullptr, CString("N") + std::to_string(n).c_str(), "NOTAM", kNotam, 0, none,
                                      FAirspaceLevel(), CString());
      auto* drawing = new FAirspaceDrawing(notam, air_drawing_types::kNotamCoordinates);
      drawing->MoveTo(FGridPoint(x, y));
      drawing->AddLineTo(FGridPoint(x + kPitch, y));
      drawing->AddLineTo(FGridPoint(x + kPitch, y + kPitch));
      drawing->AddLineTo(FGridPoint(x, y + kPitch));
      drawing->AddLineTo(FGridPoint(x, y));
      drawing->AddLabel(FGridPoint(x + kPitch / 2, y + kPitch / 2));
      notam->AddChild(drawing);
      airspace.AddEntity(notam, status);
    }
    airspace.HoldIndexes(FALSE);
    display_ = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc_.Attach(::CreateCompatibleDC(display_));
    bitmap_ = ::CreateCompatibleBitmap(display_, kWidth, kHeight);
    old_ = ::SelectObject(dc_, bitmap_);
    layer_ = std::make_unique<FAirspaceLayer>(nullptr, nullptr);
    layer_->BuildFeatures();
    loaded_ = true;
  }
  ~AirspaceMap() {
    layer_.reset();
    if (display_) {
      ::SelectObject(dc_, old_);
      ::DeleteObject(bitmap_);
      ::DeleteDC(display_);
    }
    if (loaded_) chart_.App().ShutdownGdiPlus();
  }
  bool IsLoaded() const { return loaded_; }
  FAirspaceLayer& Layer() { return *layer_; }
  // The view over all 2,000 zones, moved by a pixel's width on odd runs.
  std::unique_ptr<ROroContext> Context(int run, std::unique_ptr<ROroTransform>& view) {
    const double metres = 50 * kPitch / kWidth * 1.02;
    const double shift = (run % 2) * metres;
    view = std::make_unique<ROroTransform>(
        FGridRect(FGridPoint(-metres + shift, kHeight * metres - metres), FGridPoint(kWidth * metres - metres + shift, -metres)),
        FScale(metres), -1);
    return std::make_unique<ROroContext>(&dc_, view.get(), 0);
  }

 private:
  ChartAirspace chart_;
  bool loaded_ = false;
  HDC display_ = nullptr;
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::unique_ptr<FAirspaceLayer> layer_;
};

void PrepareAndDraw(benchmark::State& state, int shading, const char* target) {
  AirspaceMap map;
  if (!map.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  FStringOption("MAP LAYER STYLES", "Airspace", "")
      .SetValue(shading ? "((32,32,80),(255,255,255)),(3,1),1" : "((32,32,80),(255,255,255)),(3,1),0");
  int run = 0;
  for (auto _ : state) {
    std::unique_ptr<ROroTransform> view;
    auto context = map.Context(run++, view);
    map.Layer().Prepare(context.get());
    map.Layer().DrawFeatures(context.get(), context->GetPixelRect());
  }
  if (map.Layer().GetFirstPass().GetCount() + map.Layer().GetSecondPass().GetCount() < 2000)
    state.SkipWithError("not every zone was in view");
  state.SetLabel(target);
}

void BM_AirspaceLayerPlain(benchmark::State& state) { PrepareAndDraw(state, 0, "target: 100 ms"); }
BENCHMARK(BM_AirspaceLayerPlain)->Unit(benchmark::kMillisecond);

void BM_AirspaceLayerShaded(benchmark::State& state) { PrepareAndDraw(state, 1, "target: 250 ms"); }
BENCHMARK(BM_AirspaceLayerShaded)->Unit(benchmark::kMillisecond);

void BM_NotamSelectionGlow(benchmark::State& state) {
  AirspaceMap map(20);
  if (!map.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  std::unique_ptr<ROroTransform> view;
  auto context = map.Context(0, view);
  FAirspaceLayer& layer = map.Layer();
  layer.Prepare(context.get());
  for (FFeatureCursor cursor(&layer.GetNotamList()); cursor.Next();)
    layer.SelectFeature(context.get(), cursor.GetCurrentFeature(), FALSE);
  if (layer.GetSelection().GetCount() != 20) {
    state.SkipWithError("the 20 NOTAMs are not all selected");
    return;
  }
  for (auto _ : state) layer.DrawNotamSelection(context.get());
  state.SetLabel("target: 50 ms");
}
BENCHMARK(BM_NotamSelectionGlow)->Unit(benchmark::kMillisecond);

}  // namespace
