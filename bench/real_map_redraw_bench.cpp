// A full redraw of the main map's real layers at 1920 x 1080, as after the first visit of a view
// (every layer prepared once, then only drawn): the first chart's backdrop, a chart airspace of
// 500 zones with shading and outlines, and a 36,000-fix cross-country flight, at 256 and 1024 m
// a pixel over the chart's middle. Target: all three within a 16 ms frame. Each layer is also
// timed alone, so the share each takes is seen; a layer that draws nothing fails the run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace/airspace_zone.h"
#include "analysis/flight_summary.h"
#include "bench/bench_chart_airspace.h"
#include "bench/bench_checks.h"
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight_ui/flight_layer.h"
#include "flight/flight_list.h"
#include "foundation/import_status.h"
#include "foundation/string_option.h"
#include "geo/oro_transform.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_layer.h"
#include "map/first_chart.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr COLORREF kPaper = RGB(255, 255, 255);
// The chart's middle, national grid metres.
constexpr double kMiddleX = 400000;
constexpr double kMiddleY = 150000;

enum LayerBits { kBackdrop = 1, kAirspace = 2, kFlight = 4, kAll = 7 };

// 500 zones of 24-sided rings, 4 to 13 km across the middle, in rows over the chart: control
// zones, danger areas, traffic and parachute zones as the sources give them.
void AddZones(FAirspace& airspace) {
  using namespace airspace_types;
  const DWORD types[] = {kCtr, kCta, kDanger, kRestricted, kAtz, kPjz, kCtr, kTma};
  FImportStatus status;
  airspace.HoldIndexes(TRUE);
  for (int z = 0; z < 500; ++z) {
    const double cx = 130000 + (z % 25) * 22000.0, cy = 15000 + (z / 25) * 14000.0;
    const double radius = 2000 + (z * 37 % 10) * 1200.0;
    FLevelList levels;
    levels.AddLevel(FAirspaceLevel(z % 3 ? "SFC" : "1500,ALT", 0));
    auto* zone = new FAirspaceZone(nullptr, CString(), CString("ZONE ") + std::to_string(z).c_str(), types[z % 8], 0,
                                   levels, FAirspaceLevel("65,FL", 0), CString());
    for (int i = 0; i <= 24; ++i) {
      const double angle = 6.283185307 * (i % 24) / 24;
      const FGridPoint point(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
      if (i == 0) zone->MoveTo(point);
      else zone->AddLineTo(point);
    }
    zone->AddLabel(FGridPoint(cx, cy));
    zone->MakeIdentifier();
    airspace.AddEntity(zone, status);
  }
  airspace.HoldIndexes(FALSE);
}

// Ten hours at a fix a second round a 314 km triangle from Lasham by Banbury and Shaftesbury:
// 100 s circling in a thermal (four turns of 120 m radius, drifting), then 150 s gliding at
// 30 m/s, lap after lap.
CFlight* CrossCountryFlight() {
  auto* flight = new CFlight;
  const double corners[4][2] = {{471000, 146000}, {445000, 240000}, {386000, 122000}, {471000, 146000}};
  int leg = 0;
  double x = corners[0][0], y = corners[0][1];
  double cx = 0, cy = 0;
  for (int i = 0; i < 36000; ++i) {
    const int phase = i % 250;
    double px = x, py = y;
    if (phase < 100) {
      if (phase == 0) cx = x - 120, cy = y;
      const double angle = 6.283185307 * phase / 25;
      px = cx + 120 * std::cos(angle) + phase * 2.0, py = cy + 120 * std::sin(angle);
      if (phase == 99) x = px, y = py;
    } else {
      const double* to = corners[leg + 1];
      const double dx = to[0] - x, dy = to[1] - y, left = std::hypot(dx, dy);
      if (left < 30) leg = (leg + 1) % 3;
      else x += dx / left * 30, y += dy / left * 30;
      px = x, py = y;
    }
    auto fix = std::make_unique<FFlightFix>(flight, FGeoPoint(51, -1), 500 + phase * 4, FTime::FromSeconds(36000 + i));
    fix->SetGridPoint(FGridPoint(px, py));
    if (!flight->AddFix(std::move(fix)).stored) {
      delete flight;
      return nullptr;
    }
  }
  flight->ComputeBounds();
  flight->GetSummary()->SetFlyingRange(1, 36000);
  return flight;
}

// The three layers built on one document, over a 1920 x 1080 view of the chart's middle.
class RealLayersScene {
 public:
  explicit RealLayersScene(LONG metresPerPixel)
      : airspaceChart_("[SEngland]\r\nDefinition = SEngland,0,(100000,0),(0,0),600000,300000,100000,100000,1024,1024\r\n",
                       "SEngland"),
        chart_(first_chart::kFolder) {
    if (!airspaceChart_.IsLoaded()) return;
    airspaceChart_.App().StartGdiPlus();
    FSkorvelanDoc& document = airspaceChart_.Document();
    // A new document makes a chart manager of its own: the chart's is put back.
    document.OnNewDocument();
    document.SetChartManager(&airspaceChart_.Manager());
    first_chart::FillTables(document);
    chart_.ParseDefinition(first_chart::kDefinition);
    chart_.GetTileManager()->BuildTiles(CString());
    backdrop_ = std::make_unique<FBackdrop>(&chart_, "");
    backdrop_->Reload(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles/backdrop Z230b.lyr", FBackdrop::kReloadClear,
                      nullptr);
    backdrop_->BuildFeatures(&backdropLayer_, nullptr);
    AddZones(airspaceChart_.Airspace());
    FStringOption("MAP LAYER STYLES", "Airspace", "").SetValue("((32,32,80),(255,255,255)),(3,1),1");
    airspaceLayer_ = std::make_unique<FAirspaceLayer>(nullptr, nullptr);
    airspaceLayer_->BuildFeatures();
    CFlight* flight = CrossCountryFlight();
    if (!flight) return;
    document.GetFlightList()->AddFlight(flight);
    const double halfWidth = kWidth / 2.0 * metresPerPixel, halfHeight = kHeight / 2.0 * metresPerPixel;
    view_ = std::make_unique<ROroTransform>(FGridRect(FGridPoint(kMiddleX - halfWidth, kMiddleY + halfHeight),
                                                      FGridPoint(kMiddleX + halfWidth, kMiddleY - halfHeight)),
                                            FScale(metresPerPixel, 1), -1);
    ready_ = true;
  }
  ~RealLayersScene() {
    backdropLayer_.RemoveAllFeatures(FALSE);
    airspaceLayer_.reset();
    if (ready_) airspaceChart_.App().ShutdownGdiPlus();
  }
  bool Ready() const { return ready_; }

  // The first visit: every layer prepared for the view.
  void Prepare() {
    ROroContext context(target_.dc, view_.get());
    backdropLayer_.Prepare(&context);
    airspaceLayer_->Prepare(&context);
    flightLayer_.Prepare(&context);
  }
  void Draw(int layers) {
    // The fixture's list of drawn rectangles would grow by thousands a redraw for the whole
    // run, its copying timed with the layers: a window's DC keeps no such list.
    target_.image.dirty.clear();
    ROroContext context(target_.dc, view_.get());
    const FRect pixels(0, 0, kWidth, kHeight);
    if (layers & kBackdrop) backdropLayer_.DrawFeatures(&context, pixels);
    if (layers & kAirspace) airspaceLayer_->DrawFeatures(&context, pixels);
    if (layers & kFlight) {
      flightLayer_.DrawFeatures(&context, pixels);
      flightLayer_.DrawSelection(&context, pixels);
    }
  }
  // Whether each layer drawn alone on white paper changes pixels; the name of the first that
  // does not, or null.
  const char* LayerDrawingNothing() {
    for (const auto& [bit, name] : {std::pair{kBackdrop, "the backdrop drew nothing"},
                                    std::pair{kAirspace, "the airspace drew nothing"},
                                    std::pair{kFlight, "the flight drew nothing"}}) {
      target_.dc->FillSolidRect(0, 0, kWidth, kHeight, kPaper);
      Draw(bit);
      if (CountDrawnPixels(target_.dc->GetSafeHdc(), kWidth, kHeight, kPaper) < 100) return name;
    }
    return nullptr;
  }

  // With SKORVELAN_BENCH_PICTURES set to a folder, the layers drawn once on white paper are
  // written there as raw 32-bit rows, so that a change meant only for speed can be compared
  // byte for byte.
  void SavePicture(LONG metresPerPixel, int layers) {
    const char* folder = std::getenv("SKORVELAN_BENCH_PICTURES");
    if (!folder) return;
    target_.dc->FillSolidRect(0, 0, kWidth, kHeight, kPaper);
    Draw(layers);
    const QImage& image = target_.image.image;
    const std::string path = std::string(folder) + "/real_redraw_" + std::to_string(metresPerPixel) + "_layers" +
                             std::to_string(layers) + ".raw";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
      for (int y = 0; y < image.height(); ++y) std::fwrite(image.constScanLine(y), 4, static_cast<std::size_t>(kWidth), file);
      std::fclose(file);
    }
  }

 private:
  ChartAirspace airspaceChart_;
  FChart chart_;
  std::unique_ptr<FBackdrop> backdrop_;
  FBackdropLayer backdropLayer_{nullptr, 0};
  std::unique_ptr<FAirspaceLayer> airspaceLayer_;
  FFlightLayer flightLayer_{nullptr, kFlightLayerMain};
  graphics_testing::ColourDC target_{kWidth, kHeight};
  std::unique_ptr<ROroTransform> view_;
  bool ready_ = false;
};

}  // namespace

// Range 0: metres a pixel; range 1: the layers drawn (1 backdrop, 2 airspace, 4 flight, 7 all).
static void BM_RealLayersFullRedraw(benchmark::State& state) {
  const LONG metres = static_cast<LONG>(state.range(0));
  const int layers = static_cast<int>(state.range(1));
  RealLayersScene scene(metres);
  if (!RequireWork(state, scene.Ready(), "the scene could not be made")) return;
  scene.Prepare();
  if (const char* nothing = scene.LayerDrawingNothing()) {
    state.SkipWithError(nothing);
    return;
  }
  scene.SavePicture(metres, layers);
  for (auto _ : state) scene.Draw(layers);
  const char* what = layers == kAll        ? "backdrop, 500 shaded zones and a 36,000-fix flight"
                     : layers == kBackdrop ? "the backdrop alone"
                     : layers == kAirspace ? "the 500 shaded zones alone"
                                           : "the 36,000-fix flight alone";
  state.SetLabel(std::to_string(metres) + " m/px, 1920 x 1080, " + what +
                 "; target 16 ms for all three after the first visit");
}
BENCHMARK(BM_RealLayersFullRedraw)
    ->ArgsProduct({{256, 1024}, {kAll, kBackdrop, kAirspace, kFlight}})
    ->Unit(benchmark::kMillisecond);
