// The airspace layer's preparation and shading: zones made by the real OpenAir import sorted
// into the drawing lists of a view, and with shading on the traffic, parachute and emphasis
// masks painted and tinted onto the map; the sample layer of the style dialogs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace_ui/airspace_sample.h"
#include "airspace_ui/airspace_sample_layer.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "airspace/report_image_test_support.h"
#include "airspace_formats/openair_merge.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/string_option.h"
#include "geo/oro_transform.h"
#include "graphics/monochrome.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/window_snapshot.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// Two controlled zones side by side, one based at the surface and one above it; a drop zone
// inside the first; a restricted area below them.
constexpr char kZones[] =
    "AC CTR\nAN SURFACE CTR\nAL SFC\nAH 3500 ft\n"
    "DP 52:00:00 N 001:00:00 W\nDP 52:00:00 N 000:50:00 W\nDP 51:54:00 N 000:50:00 W\nDP 51:54:00 N 001:00:00 W\n"
    "DP 52:00:00 N 001:00:00 W\n\n"
    "AC CTR\nAN HIGH CTR\nAL 1500 ft\nAH 3500 ft\n"
    "DP 52:00:00 N 000:45:00 W\nDP 52:00:00 N 000:35:00 W\nDP 51:54:00 N 000:35:00 W\nDP 51:54:00 N 000:45:00 W\n"
    "DP 52:00:00 N 000:45:00 W\n\n"
    "AC R\nAN R101 ROUND\nAL SFC\nAH FL 65\nV X=51:48:00 N 000:52:00 W\nDC 2\n";

constexpr int kShadingSize = 240;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A colour at the opacity over white.
COLORREF OverWhite(COLORREF colour, int opacity) {
  auto mix = [opacity](int c) { return (c * opacity + 255 * (255 - opacity) + 127) / 255; };
  return RGB(mix(GetRValue(colour)), mix(GetGValue(colour)), mix(GetBValue(colour)));
}

bool Near(COLORREF a, COLORREF b, int tolerance = 3) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class AirspaceShading : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    app.StartGdiPlus();
    // The map scales the widths are chosen by.
    ASSERT_TRUE(document.OnNewDocument());
    document.SetChartManager(manager.get());
    FOpenAirMerge merge(WriteFile("zones.txt", kZones).c_str(), &Airspace(), 9011, BoxReportSink(),
                        StatusBarProgress());
    FImportStatus status;
    merge.Merge(status);
    for (FEntityCursor cursor(const_cast<FEntityOblist*>(&Airspace().GetEntities())); cursor.Next();) {
      if (auto* zone = dynamic_cast<FAirspaceZone*>(cursor.GetEntity())) zones.push_back(zone);
    }
    ASSERT_EQ(zones.size(), 3u);
    // A drop zone of 1.5 km radius in the surface zone's middle.
    FLevelList none;
    drop = new FAirspaceZone(nullptr, "DZ", "DROP ZONE", airspace_types::kPjz, 0, none, FAirspaceLevel(), CString());
    drop->AddCircle(zones[0]->GetBounds().GetCentre(), 1500);
    Airspace().AddEntity(drop, status);
    FGridRect area = zones[0]->GetBounds();
    for (const FAirspaceZone* zone : zones) area.Include(zone->GetBounds());
    Look(area);
  }
  void TearDown() override {
    context.reset();
    app.ShutdownGdiPlus();
    ChartAirspaceTest::TearDown();
  }

  // A square view a tenth wider than the area.
  void Look(const FGridRect& area) {
    const double side = std::max(area.Width(), area.Height()) * 1.1;
    const FGridPoint centre = area.GetCentre();
    context.reset();
    view = std::make_unique<ROroTransform>(
        FGridRect(FGridPoint(centre.GetX() - side / 2, centre.GetY() + side / 2),
                  FGridPoint(centre.GetX() + side / 2, centre.GetY() - side / 2)),
        FScale(side / kShadingSize), -1);
    context = std::make_unique<ROroContext>(&dc, view.get(), 0);
  }
  static void SetShading(int option) {
    FStringOption("MAP LAYER STYLES", "Airspace", "").SetValue(option ? "((32,32,80),(255,255,255)),(3,1),1"
                                                                      : "((32,32,80),(255,255,255)),(3,1),0");
  }
  void Draw(FAirspaceLayer& layer) {
    dc.FillSolidRect(0, 0, kShadingSize, kShadingSize, kWhite);
    layer.Prepare(context.get());
    layer.DrawFeatures(context.get(), context->GetPixelRect());
  }
  void Save(const char* name) const {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
      EXPECT_TRUE(platform::testing::SaveDCPng(dc.GetSafeHdc(), std::string(folder) + "/" + name));
    }
  }
  FPoint Pixel(const FGridPoint& point) const { return context->GridToPixel(point); }
  // The grid point a fraction of the way across the entity's bounds.
  static FGridPoint Across(const FDrawingEntity* zone, double fx, double fy) {
    const FGridRect b = zone->GetBounds();
    return FGridPoint(b.Left() + b.Width() * fx, b.Bottom() + b.Height() * fy);
  }
  COLORREF At(const FGridPoint& point) const {
    const FPoint pixel = Pixel(point);
    return dc.GetPixel(pixel.x, pixel.y);
  }
  // Black in the mask at the map pixel.
  static bool Black(const FMonochromeBitmap& mask, const FPoint& pixel) {
    FMonochromeDC read(const_cast<FMonochromeBitmap*>(&mask), FPoint(0, 0), FALSE);
    return read.GetPixel(pixel.x, pixel.y) == RGB(0, 0, 0);
  }

  std::vector<FAirspaceZone*> zones;
  FAirspaceZone* drop = nullptr;
  CRecordingDC dc{kShadingSize, kShadingSize};
  std::unique_ptr<ROroTransform> view;
  std::unique_ptr<ROroContext> context;
};

TEST_F(AirspaceShading, SurfaceZonesParachuteZonesAndRestrictedMarginsAreTinted) {
  SetShading(1);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  ASSERT_LT(context->GetScaleStep(0), 6) << "parachute zones are shaded at this scale";
  Draw(layer);
  Save("airspace_shaded.png");
  // The surface zone in the traffic colour, the drop zone inside it in the parachute colour
  // (the traffic mask is white there), the zone above the surface drawn but not shaded.
  EXPECT_TRUE(Near(At(Across(zones[0], 0.2, 0.2)), OverWhite(RGB(192, 112, 144), 108)))
      << std::hex << At(Across(zones[0], 0.2, 0.2));
  EXPECT_TRUE(Near(At(drop->GetBounds().GetCentre()), OverWhite(RGB(112, 96, 192), 108)))
      << std::hex << At(drop->GetBounds().GetCentre());
  EXPECT_FALSE(Black(layer.GetTrafficMask(), Pixel(drop->GetBounds().GetCentre())));
  EXPECT_EQ(At(Across(zones[1], 0.5, 0.5)), kWhite);
  // The restricted area: clear in its middle, a solid inner edge, and a hatched margin
  // between them, black and white pixels both.
  const FGridRect round = zones[2]->GetBounds();
  const FPoint centre = Pixel(round.GetCentre());
  const FPoint east = Pixel(FGridPoint(round.Right(), round.GetCentre().GetY()));
  EXPECT_EQ(At(round.GetCentre()), kWhite);
  EXPECT_FALSE(Black(layer.GetEmphasisMask(), centre));
  EXPECT_TRUE(Black(layer.GetEmphasisMask(), FPoint(east.x - 2, east.y)));
  // Opaque, but the image's blending rounds the colour a little.
  EXPECT_TRUE(Near(dc.GetPixel(east.x - 2, east.y), RGB(176, 64, 80), 10)) << std::hex << dc.GetPixel(east.x - 2, east.y);
  int black = 0, white = 0;
  for (int y = centre.y - 6; y <= centre.y + 6; ++y) {
    (Black(layer.GetEmphasisMask(), FPoint(east.x - 8, y)) ? black : white) += 1;
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
  EXPECT_FALSE(Black(layer.GetEmphasisMask(), FPoint(east.x + 3, east.y))) << "nothing outside";
}

TEST_F(AirspaceShading, WithoutShadingNoMaskIsMadeAndTheListsAreStillBuilt) {
  SetShading(0);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  Draw(layer);
  EXPECT_TRUE(FBitmap::IsNull(&layer.GetTrafficMask()));
  EXPECT_TRUE(FBitmap::IsNull(&layer.GetEmphasisMask()));
  EXPECT_EQ(At(Across(zones[0], 0.2, 0.2)), kWhite);
  EXPECT_GT(layer.GetFirstPass().GetCount(), 0);
  EXPECT_GT(layer.GetSecondPass().GetCount(), 0) << "the drop zone";
}

TEST_F(AirspaceShading, ThePreparationIsRedoneOnlyWhenTheViewOrTheFeaturesChange) {
  SetShading(1);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  const int prepared = layer.GetFirstPass().GetCount();
  // A mark in the traffic mask outside every zone shows whether the masks were painted again.
  auto mark = [&] {
    FMonochromeDC paint(const_cast<FMonochromeBitmap*>(&layer.GetTrafficMask()), FPoint(0, 0), FALSE);
    paint.SetPixel(1, 1, RGB(0, 0, 0));
  };
  mark();
  layer.Prepare(context.get());
  EXPECT_TRUE(Black(layer.GetTrafficMask(), FPoint(1, 1))) << "the same view is not prepared again";

  // Features built again must be sorted, though the view stays.
  layer.BuildFeatures();
  EXPECT_EQ(layer.GetFirstPass().GetCount(), 0);
  layer.Prepare(context.get());
  EXPECT_EQ(layer.GetFirstPass().GetCount(), prepared);
  EXPECT_FALSE(Black(layer.GetTrafficMask(), FPoint(1, 1)));

  // Shading off while the view moves drops the masks: shading on again later in that view
  // must not show the masks of the old one.
  SetShading(0);
  Look(zones[2]->GetBounds());
  layer.Prepare(context.get());
  EXPECT_TRUE(FBitmap::IsNull(&layer.GetTrafficMask()));
  // The restricted area alone is in view: the controlled zones and the drop zone are in no list.
  EXPECT_LT(layer.GetFirstPass().GetCount(), prepared);
  EXPECT_EQ(layer.GetSecondPass().GetCount(), 0);
  SetShading(1);
  layer.Prepare(context.get());
  const FPoint north = Pixel(FGridPoint(zones[2]->GetBounds().GetCentre().GetX(), zones[2]->GetBounds().Top()));
  EXPECT_TRUE(Black(layer.GetEmphasisMask(), FPoint(north.x, north.y + 3)));
}

// The layer file made from the OpenAir text over the first chart, shaded on that chart's grid.
TEST_F(AirspaceShading, TheFirstChartsAirspaceIsShaded) {
  SetShading(1);
  const std::unique_ptr<FFlightChartManager> first = SelectFirstChart();
  FAirspace fixture{
      platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.lyr").c_str()};
  ASSERT_TRUE(fixture.Reload(FALSE, nullptr));
  FAirspaceLayer layer(nullptr, &fixture);
  layer.BuildFeatures();
  FGridRect area;
  FAirspaceZone* surface = nullptr;
  for (FEntityCursor cursor(const_cast<FEntityOblist*>(&fixture.GetEntities())); cursor.Next();) {
    area.Include(cursor.GetEntity()->GetBounds());
    auto* zone = dynamic_cast<FAirspaceZone*>(cursor.GetEntity());
    if (zone && zone->GetEffectiveType() == airspace_types::kCtr) surface = zone;
  }
  ASSERT_NE(surface, nullptr);
  Look(area);
  Draw(layer);
  Save("airspace_first_chart_shaded.png");
  EXPECT_TRUE(Near(At(Across(surface, 0.3, 0.3)), OverWhite(RGB(192, 112, 144), 108)));
  document.SetChartManager(manager.get());
}

// "REPORTS,Image,0,gray" writes each mask of a shaded preparation to the image report, read back
// from its file at the zones' interior points.
TEST_F(AirspaceShading, WithTheGraySwitchEveryMaskGoesToTheImageReport) {
  using airspace_testing::ReportImage;
  const char* const names[] = {"mask-traffic", "mask-PJZ", "mask-margin", "mask-edge", "mask-emphasis"};
  SetShading(1);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  for (const char* name : names) EXPECT_FALSE(ReportImage::Named(name).IsRead()) << name << " without the switch";

  FFlagOption gray(CString("REPORTS,Image,0,gray"));
  gray.Set(TRUE);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  gray.Set(FALSE);
  for (const char* name : names) {
    const ReportImage image = ReportImage::Named(name);
    ASSERT_TRUE(image.IsRead()) << name;
    EXPECT_EQ(image.Width(), kShadingSize) << name;
    EXPECT_EQ(image.Height(), kShadingSize) << name;
  }
  constexpr COLORREF kBlack = RGB(0, 0, 0);
  const FPoint surface = Pixel(Across(zones[0], 0.2, 0.2));
  const FPoint dropped = Pixel(drop->GetBounds().GetCentre());
  const FPoint high = Pixel(Across(zones[1], 0.5, 0.5));
  const ReportImage traffic = ReportImage::Named("mask-traffic");
  EXPECT_EQ(traffic.At(surface.x, surface.y), kBlack);
  EXPECT_EQ(traffic.At(dropped.x, dropped.y), kWhite) << "the drop zone is cut out";
  EXPECT_EQ(traffic.At(high.x, high.y), kWhite);
  const ReportImage parachute = ReportImage::Named("mask-PJZ");
  EXPECT_EQ(parachute.At(dropped.x, dropped.y), kBlack);
  EXPECT_EQ(parachute.At(surface.x, surface.y), kWhite);
  // The restricted area: the margin bitmap hatched, the edge solid, the emphasis both; its
  // middle clear in all three.
  const FGridRect round = zones[2]->GetBounds();
  const FPoint centre = Pixel(round.GetCentre());
  const FPoint east = Pixel(FGridPoint(round.Right(), round.GetCentre().GetY()));
  const ReportImage edge = ReportImage::Named("mask-edge");
  const ReportImage emphasis = ReportImage::Named("mask-emphasis");
  EXPECT_EQ(edge.At(east.x - 2, east.y), kBlack);
  EXPECT_EQ(emphasis.At(east.x - 2, east.y), kBlack);
  for (const char* name : {"mask-margin", "mask-edge", "mask-emphasis"})
    EXPECT_EQ(ReportImage::Named(name).At(centre.x, centre.y), kWhite) << name;
  const ReportImage margin = ReportImage::Named("mask-margin");
  int black = 0, white = 0;
  for (int y = centre.y - 6; y <= centre.y + 6; ++y) (margin.At(east.x - 8, y) == kBlack ? black : white) += 1;
  EXPECT_GT(black, 0) << "hatched";
  EXPECT_GT(white, 0) << "hatched";
}

TEST_F(AirspaceShading, TheSampleLayerDrawsTheSampleInTheStyleItsContextCarries) {
  // The profile's style is red and shaded; the preview pushes green, unshaded, then shaded.
  FStringOption("MAP LAYER STYLES", "Airspace", "").SetValue("((255,0,0),(255,0,0)),(3,1),1");
  ROroTransform preview(FGridRect(FGridPoint(0, 16000), FGridPoint(32000, 0)), FScale(200), -1);
  for (const DWORD shading : {0u, 1u}) {
    FAirspaceSampleLayer layer(&preview);
    EXPECT_TRUE(layer.GetLayerFlags() & kLayerNeverHidden);
    ASSERT_NE(layer.GetSample(), nullptr);
    EXPECT_EQ(layer.GetAirspace(), layer.GetSample());
    EXPECT_GT(layer.GetFeatureCount(), 2);
    CRecordingDC shown(160, 80);
    shown.FillSolidRect(0, 0, 160, 80, kWhite);
    ROroContext sample(&shown, &preview, 0x40);
    sample.PushColours(RGB(0, 160, 0), RGB(0, 80, 0), RGB(0, 160, 0), RGB(166, 202, 240));
    sample.PushWidths(1, 3);
    sample.PushStyleFlags(shading);
    sample.PushLabelFields("waypoints");
    layer.DrawFeatures(&sample, sample.GetPixelRect());
    EXPECT_EQ(layer.GetLook().style, shading);
    EXPECT_EQ(FBitmap::IsNull(&layer.GetEmphasisMask()), shading == 0) << "masks only when shaded";
    int red = 0, green = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 160; ++x) {
        red += shown.GetPixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
        green += shown.GetPixel(x, y) == RGB(0, 80, 0) ? 1 : 0;
      }
    }
    EXPECT_EQ(red, 0) << "the profile's style is not read";
    EXPECT_GT(green, 20);
    if (shading == 1) {
      if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
        EXPECT_TRUE(platform::testing::SaveDCPng(shown.GetSafeHdc(), std::string(folder) + "/airspace_sample_layer.png"));
      }
    }
  }
}

}  // namespace
