// The chart's airspace on a map layer: zones made by the real OpenAir import, their features
// sorted into the drawing passes, drawn on a map context over a bitmap (pixels on and inside
// the outlines), selected, hit and rebuilt on the airspace's hints.
#include "airspace_ui/airspace_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "airspace/test_airspace.h"
#include "airspace_ui/zone_feature.h"
#include "airspace_formats/openair_merge.h"
#include "foundation/import_status.h"
#include "geo/oro_transform.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/drawing_label.h"
#include "map/master_layers.h"
#include "messages/update_hints.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/window_snapshot.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using namespace graphics_testing::ink;

// A controlled zone 20 km square and a restricted area of 5 km radius beside it.
constexpr char kOpenAir[] =
    "AC CTR\n"
    "AN SQUARE CTR\n"
    "AL SFC\n"
    "AH 3500 ft\n"
    "DP 52:00:00 N 001:00:00 W\n"
    "DP 52:00:00 N 000:42:30 W\n"
    "DP 51:49:13 N 000:42:30 W\n"
    "DP 51:49:13 N 001:00:00 W\n"
    "DP 52:00:00 N 001:00:00 W\n"
    "\n"
    "AC R\n"
    "AN R101 ROUND\n"
    "AL SFC\n"
    "AH FL 65\n"
    "V X=51:55:00 N 000:20:00 W\n"
    "DC 2.7\n";

constexpr int kSize = 200;

class AirspaceLayer : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    app.StartGdiPlus();
    const std::string path = WriteFile("zones.txt", kOpenAir);
    FOpenAirMerge merge(path.c_str(), &Airspace(), 9011, BoxReportSink(), StatusBarProgress());
    FImportStatus status;
    merge.Merge(status);
    for (FEntityCursor cursor(const_cast<FEntityOblist*>(&Airspace().GetEntities())); cursor.Next();) {
      if (auto* zone = dynamic_cast<FAirspaceZone*>(cursor.GetEntity())) zones.push_back(zone);
    }
    ASSERT_EQ(zones.size(), 2u);
    FGridRect area = zones[0]->GetBounds();
    area.Include(zones[1]->GetBounds());
    // A square view a tenth wider than both zones.
    const double side = std::max(area.Width(), area.Height()) * 1.1;
    const FGridPoint centre = area.GetCentre();
    view = std::make_unique<ROroTransform>(
        FGridRect(FGridPoint(centre.GetX() - side / 2, centre.GetY() + side / 2),
                  FGridPoint(centre.GetX() + side / 2, centre.GetY() - side / 2)),
        FScale(side / kSize), -1);
    context = std::make_unique<ROroContext>(&dc, view.get(), 0);
    Clear();
  }
  void TearDown() override {
    context.reset();
    app.ShutdownGdiPlus();
    ChartAirspaceTest::TearDown();
  }

  void Clear() { dc.FillSolidRect(0, 0, kSize, kSize, kWhite); }
  FPoint Pixel(const FGridPoint& point) const { return context->GridToPixel(point); }
  COLORREF At(const FGridPoint& point) const {
    const FPoint pixel = Pixel(point);
    return dc.GetPixel(pixel.x, pixel.y);
  }
  // The grid point a fraction of the way across the zone's bounds.
  static FGridPoint Across(const FDrawingEntity* zone, double fx, double fy) {
    const FGridRect b = zone->GetBounds();
    return FGridPoint(b.Left() + b.Width() * fx, b.Bottom() + b.Height() * fy);
  }
  // The first pixel from the start along the row that is not white; -1 when none.
  int FirstInk(int y, int start = 0) const {
    for (int x = start; x < kSize; ++x) {
      if (dc.GetPixel(x, y) != kWhite) return x;
    }
    return -1;
  }
  void Draw(FAirspaceLayer& layer) {
    layer.Prepare(context.get());
    layer.DrawFeatures(context.get(), context->GetPixelRect());
  }

  std::vector<FAirspaceZone*> zones;
  CRecordingDC dc{kSize, kSize};
  std::unique_ptr<ROroTransform> view;
  std::unique_ptr<ROroContext> context;
};

TEST_F(AirspaceLayer, ZonesAndTheirLabelsBecomeFeaturesSortedIntoThePasses) {
  FAirspaceLayer layer(nullptr, nullptr);
  EXPECT_EQ(layer.GetId(), 9350);
  EXPECT_TRUE(layer.GetLayerFlags() & 0x10000000);
  EXPECT_EQ(layer.GetAirspace(), &Airspace());
  layer.BuildFeatures();
  int zoneFeatures = 0, labels = 0;
  for (FFeatureCursor cursor(&layer.GetFeatures()); cursor.Next();) {
    if (dynamic_cast<FZoneFeature*>(cursor.GetCurrentFeature())) ++zoneFeatures;
    if (dynamic_cast<FDrawingLabel*>(cursor.GetCurrentFeature())) ++labels;
  }
  EXPECT_EQ(zoneFeatures, 2);
  EXPECT_GE(labels, 1);
  Draw(layer);
  // Controlled airspace and restricted areas take the two passes, their labels with them.
  EXPECT_EQ(layer.GetFirstPass().GetCount(), layer.GetFeatures().GetCount());
  EXPECT_EQ(layer.GetSecondPass().GetCount(), 0);

  // A layer of another airspace shows that one.
  FAirspace other{CString()};
  FAirspaceLayer own(nullptr, &other);
  own.BuildFeatures();
  EXPECT_EQ(own.GetAirspace(), &other);
  EXPECT_EQ(own.GetFeatureCount(), 0);
}

TEST_F(AirspaceLayer, BoundariesAreDrawnInTheStyleAndTheInsideIsLeftClear) {
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  Draw(layer);
  // Across the square's west edge: the 3-pixel outer line in (32, 32, 80), the 1-pixel inner
  // one in white along its middle, then the clear inside.
  const FPoint edge = Pixel(Across(zones[0], 0, 0.5));
  const int x = FirstInk(edge.y);
  EXPECT_NEAR(x, edge.x, 2);
  EXPECT_EQ(dc.GetPixel(x, edge.y), RGB(32, 32, 80));
  EXPECT_EQ(dc.GetPixel(x + 1, edge.y), kWhite);
  EXPECT_EQ(dc.GetPixel(x + 2, edge.y), RGB(32, 32, 80));
  EXPECT_EQ(At(Across(zones[0], 0.5, 0.5)), kWhite);
  // The round area's ring is drawn in the outer colour.
  const FPoint centre = Pixel(zones[1]->GetBounds().GetCentre());
  int ring = 0;
  for (int y = centre.y + 4; y < centre.y + 16; ++y) ring += dc.GetPixel(centre.x, y) == RGB(32, 32, 80) ? 1 : 0;
  EXPECT_GE(ring, 1);
  // Well away from both.
  EXPECT_EQ(dc.GetPixel(2, 2), kWhite);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    EXPECT_TRUE(platform::testing::SaveDCPng(dc.GetSafeHdc(), std::string(folder) + "/airspace_layer.png"));
  }
}

TEST_F(AirspaceLayer, ASelectedZoneShowsABandInsideItsOutlineAndItsHiddenZonesNothing) {
  // The band's width comes by the map's scale step.
  ASSERT_TRUE(document.OnNewDocument());
  document.SetChartManager(manager.get());
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  EXPECT_EQ(layer.SelectEntity(context.get(), zones[0], TRUE), zones[0]);
  EXPECT_GE(layer.GetSelection().GetCount(), 1);
  layer.DrawSelection(context.get(), context->GetPixelRect());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    EXPECT_TRUE(platform::testing::SaveDCPng(dc.GetSafeHdc(), std::string(folder) + "/airspace_selected.png"));
  }
  // Just inside the west edge the band, the inside shaded, outside the zone nothing.
  const FPoint edge = Pixel(Across(zones[0], 0, 0.5));
  const int x = FirstInk(edge.y);
  EXPECT_NEAR(x, edge.x, 2);
  EXPECT_EQ(dc.GetPixel(x + 3, edge.y), RGB(88, 88, 168));
  EXPECT_NE(At(Across(zones[0], 0.5, 0.5)), kWhite);
  EXPECT_EQ(dc.GetPixel(x - 2, edge.y), kWhite);
  const FPoint centre = Pixel(zones[1]->GetBounds().GetCentre());
  EXPECT_EQ(FirstInk(centre.y + 6, centre.x - 15), -1) << "the round area is not selected";

  // An entity of another airspace is not selected.
  auto stray = MakeZone(nullptr, "STRAY", airspace_types::kDanger, "SFC", "FL65");
  EXPECT_EQ(layer.SelectEntity(context.get(), stray.get(), TRUE), nullptr);

  // A hidden zone is neither drawn nor hit.
  Clear();
  zones[1]->SetFlags(zones[1]->GetFlags() & ~FDrawingEntity::kFlagBuilt);
  ASSERT_TRUE(zones[1]->IsHidden());
  Draw(layer);
  const FPoint west = Pixel(Across(zones[1], 0, 0.5));
  EXPECT_EQ(dc.GetPixel(west.x - 1, west.y), kWhite);
}

TEST_F(AirspaceLayer, AHitNearAZoneFindsItsFeature) {
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  LONG best = -1;
  ROroFeature* hit = layer.GetFeatures().HitTest(best, Pixel(Across(zones[1], 0.5, 0.5)));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetDrawingEntity(), zones[1]);
  best = -1;
  EXPECT_EQ(layer.GetFeatures().HitTest(best, FPoint(2, 2)), nullptr);
  // A hidden zone is not hit, nor are its labels.
  zones[1]->SetFlags(zones[1]->GetFlags() & ~FDrawingEntity::kFlagBuilt);
  best = -1;
  EXPECT_EQ(layer.GetFeatures().HitTest(best, Pixel(Across(zones[1], 0.5, 0.5))), nullptr);
}

TEST_F(AirspaceLayer, HintsDropRebuildAndSelect) {
  FAirspaceLayer layer(nullptr, nullptr);
  auto object = [](std::intptr_t value) { return reinterpret_cast<CObject*>(value); };
  EXPECT_EQ(layer.OnUpdateHint(context.get(), kHintAirspaceReverted, nullptr), 0x2001u);
  const int built = layer.GetFeatureCount();
  EXPECT_GT(built, 2);
  EXPECT_EQ(layer.GetFirstPass().GetCount(), built);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 24 | (1 << 16), reinterpret_cast<CObject*>(zones[1])), 8u);
  EXPECT_GE(layer.GetSelection().GetCount(), 1);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 4, object(9350)), 8u);
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
  // A reload of another layer leaves the features; the airspace's own drops them all.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), kHintLayerReloaded, object(9349)), 0u);
  EXPECT_EQ(layer.GetFeatureCount(), built);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), kHintLayerReloaded, object(9350)), 0u);
  EXPECT_EQ(layer.GetFeatureCount(), 0);
  EXPECT_EQ(layer.GetFirstPass().GetCount(), 0);
  // Another chart selected: its airspace shows.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 2, nullptr), 0x2001u);
  EXPECT_EQ(layer.GetFeatureCount(), built);
}

TEST_F(AirspaceLayer, TheMainMapAndItsCopyHaveTheAirspaceLayer) {
  InstallAirspaceLayerPlaces();
  const FMasterLayerPlaces& places = GetMasterLayerPlaces();
  ASSERT_TRUE(places.airspace && places.copyAirspace);
  std::unique_ptr<ROroLayer> copy(places.copyAirspace());
  ASSERT_TRUE(dynamic_cast<FAirspaceLayer*>(copy.get()));
  EXPECT_GT(copy->GetFeatureCount(), 2);
  // The main map's layer shows an airspace loaded before the map was made.
  std::unique_ptr<ROroLayer> main(places.airspace(nullptr));
  EXPECT_EQ(main->GetFeatureCount(), copy->GetFeatureCount());
}

// The layer file the program is run with to look at the airspace over the first chart, made by
// the import from its OpenAir text under that chart (its projection); written again when
// SKORVELAN_WRITE_FIXTURES is set.
TEST_F(AirspaceLayer, TheFirstChartsFixtureReadsBackWithItsZones) {
  const std::string folder = SKORVELAN_SOURCE_DIR "/airspace/testdata/";
  const std::unique_ptr<FFlightChartManager> first = SelectFirstChart();
  if (std::getenv("SKORVELAN_WRITE_FIXTURES")) {
    const std::string empty = programFolder.File("first.lyr");
    WriteEmptyLayer(empty);
    first->WriteChartString("AirspaceLayer", empty.c_str());
    ASSERT_TRUE(first->LoadAirspace());
    FAirspace& made = *FChartAirspace::AirspaceOf(first.get());
    FOpenAirMerge merge((folder + "southern_england_airspace.txt").c_str(), &made, 9011, BoxReportSink(),
                        StatusBarProgress());
    FImportStatus status;
    merge.Merge(status);
    made.SetCurrentDefinitions(TRUE);
    EXPECT_EQ(made.GetEntities().GetCount(), 3);
    platform::testing::ChooseFiles({folder + "southern_england_airspace.lyr"});
    EXPECT_TRUE(made.Save());
  }
  FAirspace fixture{platform::testing::FixtureCopy(folder + "southern_england_airspace.lyr").c_str()};
  EXPECT_TRUE(fixture.Reload(FALSE, nullptr));
  FAirspaceLayer layer(nullptr, &fixture);
  layer.BuildFeatures();
  int zoneFeatures = 0;
  for (FFeatureCursor cursor(&layer.GetFeatures()); cursor.Next();)
    zoneFeatures += dynamic_cast<FZoneFeature*>(cursor.GetCurrentFeature()) ? 1 : 0;
  EXPECT_EQ(zoneFeatures, 3);
  document.SetChartManager(manager.get());
}

}  // namespace
