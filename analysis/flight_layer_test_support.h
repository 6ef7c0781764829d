#pragma once
// What the flight layer's tests and benchmark stand on: the flight document of the main map's
// scene, flights on grid points with their flying range, and a 200 x 200 pixel canvas at 10
// metres a pixel with a map context over it (grid (x, y) is pixel (x / 10, (2000 - y) / 10)).
#include <memory>
#include <vector>

#include "analysis/flight_summary.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight_ui/flight_feature.h"
#include "flight/flight_fix.h"
#include "flight_ui/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/track_selection.h"
#include "foundation/time_of_day.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "shell/master_test_fixture.h"
#include "shell/tool_manager.h"

namespace flight_layer_testing {

// Within the anti-aliasing tolerance: every channel within 40.
inline bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return x - y <= 40 && y - x <= 40; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

inline const FGridRect kView(FGridPoint(0, 2000), FGridPoint(2000, 0));

// A flight through the grid points, one fix every 10 s from 10:00; flown from its first to its
// last fix unless told otherwise.
inline CFlight* MakeFlight(const std::vector<FGridPoint>& points, bool flown = true, LONG start = 36000) {
  auto* flight = new CFlight;
  for (size_t i = 0; i < points.size(); ++i) {
    auto fix = std::make_unique<FFlightFix>(flight, FGeoPoint(52, -1), 500,
                                            FTime::FromSeconds(start + 10 * static_cast<LONG>(i)));
    fix->SetGridPoint(points[i]);
    flight->AddFix(std::move(fix));
  }
  flight->ComputeBounds();
  if (flown) flight->GetSummary()->SetFlyingRange(1, static_cast<LONG>(points.size()));
  return flight;
}

// A straight run of n fixes from a to b.
inline std::vector<FGridPoint> Line(const FGridPoint& a, const FGridPoint& b, int n) {
  std::vector<FGridPoint> points;
  for (int i = 0; i < n; ++i) {
    const double t = n == 1 ? 0 : static_cast<double>(i) / (n - 1);
    points.emplace_back(a.GetX() + t * (b.GetX() - a.GetX()), a.GetY() + t * (b.GetY() - a.GetY()));
  }
  return points;
}

// The layer's flight features in order.
inline std::vector<FFlightFeature*> FlightFeatures(const FFlightLayer& layer) {
  std::vector<FFlightFeature*> features;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* f) { features.push_back(dynamic_cast<FFlightFeature*>(f)); });
  return features;
}

// A layer of the flags over the canvas; every drawing prepares it afresh.
class Canvas {
 public:
  explicit Canvas(DWORD layerFlags, double metresPerPixel = 10, int size = 200)
      : paper_(size, size),
        transform_(FGridRect(FGridPoint(0, size * metresPerPixel), FGridPoint(size * metresPerPixel, 0)),
                   FScale(metresPerPixel), -1),
        layer_(nullptr, layerFlags) {}

  std::unique_ptr<ROroContext> Context(DWORD flags = 0) {
    return std::make_unique<ROroContext>(paper_.dc, &transform_, flags);
  }
  // Prepared and drawn with its features and selection on a white canvas.
  void Draw(DWORD contextFlags = 0) {
    paper_.dc->FillSolidRect(0, 0, 2000, 2000, RGB(255, 255, 255));
    auto context = Context(contextFlags);
    layer_.Prepare(context.get());
    const FRect pixels = transform_.GetPixelRect();
    layer_.DrawFeatures(context.get(), pixels);
    layer_.DrawSelection(context.get(), pixels);
  }
  COLORREF At(int x, int y) const { return paper_.image.At(x, y); }
  COLORREF AtGrid(double x, double y) const {
    const FPoint pixel = transform_.GridToPixel(FDecPoint(x, y));
    return At(pixel.x, pixel.y);
  }
  FFlightLayer& Layer() { return layer_; }
  void Save(const char* path) { paper_.image.image.save(path); }
  CDC* DC() { return paper_.dc; }

 private:
  graphics_testing::ColourDC paper_;
  ROroTransform transform_;
  FFlightLayer layer_;
};

// The main map's application and flight document, without a view.
class FlightLayerScene : public ::testing::Test, public master_testing::MasterScene {
 protected:
  // The map document's tables (scale steps, symbol sizes) without the charts; the flight layer
  // in the main map's place, as the program puts it there.
  void SetUp() override {
    InstallFlightLayerPlaces();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(document_->ROroDocument::OnNewDocument());
  }
  void TearDown() override { Close(); }

  CFlight* Add(CFlight* flight) {
    document_->GetFlightList()->AddFlight(flight);
    return flight;
  }
  void StartReplay(LONG seconds) {
    document_->GetProcessManager()->SetCurrentProcess(3, nullptr);
    document_->SetReplayTime(FTime::FromSeconds(seconds));
  }
  static COLORREF LineColour(const CFlight* flight) { return FlightColours(*flight).GetHeadRGB(); }
};

}  // namespace flight_layer_testing
