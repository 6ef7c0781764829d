// The world chart beside the first: its definition, its committed tiles read by a separate
// reader, and the built-in default chart, which has no backdrop, loading without a table error
// (the chart picked for a flight by where it lies is the flight folder's test).
#include "map/world_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "charts/tile_test_support.h"
#include "foundation/profile_map.h"
#include "geo/projection.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_layer.h"
#include "map/backdrop_style.h"
#include "map/first_chart.h"
#include "map/staged_first_chart_test_support.h"
#include "platform/testing/window_snapshot.h"

namespace {

const std::string kWorldTiles = SKORVELAN_SOURCE_DIR "/data/Charts/World/Tiles";

TEST_F(ChartTest, TheWorldChartIsMercatorFromPoleToPoleAllRound) {
  FChart chart(world_chart::kName);
  ASSERT_TRUE(chart.ParseDefinition(world_chart::kDefinition));
  ASSERT_TRUE(chart.GetProjection());
  EXPECT_EQ(chart.GetProjectionId(), 2);
  EXPECT_EQ(chart.GetColumnCount(), 5);
  EXPECT_EQ(chart.GetRowCount(), 4);
  // The Mercator of radius 6371 km: 180 degrees is pi R east; 80.7 degrees of latitude is
  // R ln tan(45 + 40.35) north.
  const FGeoRect rect = chart.GetGeoRect();
  EXPECT_NEAR(rect.GetFirstCorner().GetLongitude(), -20000000 / 6371000.0 * 180 / 3.141592653589793, 1e-6);
  EXPECT_NEAR(rect.GetSecondCorner().GetLongitude(), 20000000 / 6371000.0 * 180 / 3.141592653589793, 1e-6);
  const double north = std::atan(std::sinh(16000000 / 6371000.0)) * 180 / 3.141592653589793;
  EXPECT_NEAR(std::max(rect.GetFirstCorner().GetLatitude(), rect.GetSecondCorner().GetLatitude()), north, 1e-6);
  EXPECT_NEAR(std::min(rect.GetFirstCorner().GetLatitude(), rect.GetSecondCorner().GetLatitude()), -north, 1e-6);
  EXPECT_GT(north, 80.6);
}

TEST_F(ChartTest, EveryCommittedWorldTileIsReadByASeparateReader) {
  FChart chart(world_chart::kFolder);
  ASSERT_TRUE(chart.ParseDefinition(world_chart::kDefinition));
  const std::map<std::string, std::string> read = tile_testing::ReadTilesByTitle(kWorldTiles);
  EXPECT_EQ(read.size(), 40u) << "20 cells, track and briefing";
  for (int row = 0; row < chart.GetRowCount(); ++row) {
    for (int column = 0; column < chart.GetColumnCount(); ++column) {
      const FGridRect rect = chart.GetTileRect(column, row);
      for (const char* style : {"track", "briefing"}) {
        const std::string title = chart.GetTileGridName(column, row, style).GetString();
        std::ostringstream expected;
        expected << "tile " << title << " World 2 " << std::llround(rect.Left()) << " " << std::llround(rect.Top()) << " "
                 << std::llround(rect.Right()) << " " << std::llround(rect.Bottom())
                 << " Z230_backdrop images 16x-16/1*1 32x-32/1*1 64x-64/1*1 128x-128/1*1 256x-256/1*1 512x-512/1*1 "
                    "1024x-1024/2*2";
        const auto found = read.find(title);
        ASSERT_NE(found, read.end()) << title;
        EXPECT_EQ(found->second, expected.str());
      }
    }
  }
}

TEST_F(StagedFirstChartTest, TheWorldChartLoadsAndDrawsItsLandAndSea) {
  app.GetProfile()->WriteString("CHART", "Selection", world_chart::kName);
  ASSERT_TRUE(document.LoadData());
  const FChart* chart = document.GetChartManager()->GetCurrentChart();
  ASSERT_TRUE(chart);
  ASSERT_EQ(chart->GetName(), world_chart::kName);
  EXPECT_TRUE(document.ValidateTables());
  for (const std::string& box : TakeBoxes()) EXPECT_EQ(box.rfind("W0721", 0), 0u) << box;

  // Central Europe at four map scales: land in Bavaria and Bohemia, sea in the Adriatic and the
  // North Sea, each the colour of most of the 9 x 9 pixels about the place (a river or a name
  // may cross it). A Mercator metre at 48 degrees is two thirds of a metre on the ground.
  const FProjection& mercator = *chart->GetProjection();
  const FGridPoint centre = mercator.ToGrid(FGeoPoint(48.0, 12.0));
  const CString scheme = GetBackdropScheme(nullptr);
  const COLORREF land = document.GetBackdropColour(scheme, 0x640014, 0);
  const COLORREF sea = document.GetBackdropColour(scheme, 0x50014, 0);
  // One layer, as a map window keeps, prepared and drawn at each scale.
  FBackdropLayer layer(nullptr, 0);
  chart->GetBackdrop()->BuildFeatures(&layer, nullptr);
  for (const double metresPerPixel : {8000.0, 2048.0, 512.0, 256.0}) {
    graphics_testing::ColourDC target(640, 480, RGB(255, 255, 255));
    const double half = 320 * metresPerPixel;
    const FGridRect view(FGridPoint(centre.GetX() - half, centre.GetY() + half * 0.75),
                         FGridPoint(centre.GetX() + half, centre.GetY() - half * 0.75));
    const ROroTransform transform(view, FRect(0, 0, 640, 480), chart, 0.0);
    ROroContext context(target.dc, &transform, 0);
    layer.Prepare(&context);
    layer.DrawFeatures(&context, FRect(0, 0, 640, 480));
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveDCPng(target.image.dc, std::string(folder) + "/world_chart_europe_" +
                                                        std::to_string(static_cast<int>(metresPerPixel)) + ".png");
    struct Spot {
      const char* name;
      double latitude, longitude;
      bool land;
    } spots[] = {{"Bavaria", 48.0, 12.0, true}, {"Bohemia", 49.5, 14.0, true}, {"the Adriatic", 43.5, 15.0, false},
                 {"the North Sea", 55.0, 4.0, false}};
    for (const Spot& spot : spots) {
      const FPoint pixel = transform.GridToPixel(mercator.ToGrid(FGeoPoint(spot.latitude, spot.longitude)));
      if (pixel.x < 4 || pixel.y < 4 || pixel.x >= 636 || pixel.y >= 476) continue;
      int same = 0;
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) same += target.image.At(pixel.x + dx, pixel.y + dy) == (spot.land ? land : sea);
      EXPECT_GT(same, 40) << spot.name << " at " << metresPerPixel << " m/pixel";
    }
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// A program folder staged before the world chart came keeps its definitions and gains the chart;
// each chart gains the path of its reference data where the pilot named none (twice staged, once).
TEST_F(StagedFirstChartTest, StagingAddsTheWorldChartToOlderDefinitions) {
  const std::string definitions = programFolder.File("charts.ini");
  std::ofstream(definitions, std::ios::trunc | std::ios::binary)
      << "[Southern England]\r\nDefinition = " << first_chart::kDefinition << "\r\nZoom = 64\r\nWaypoints = /club/club.wpt\r\n";
  ASSERT_EQ(Stage(), 0);
  ASSERT_EQ(Stage(), 0);
  std::ifstream in(definitions, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, std::string("[Southern England]\r\nDefinition = ") + first_chart::kDefinition +
                      "\r\nZoom = 64\r\nWaypoints = /club/club.wpt\r\nAirspaceLayer = " +
                      programFolder.File("Charts/SEngland/Refdata/SEngland.lyr") + "\r\n[World]\r\nDefinition = " +
                      world_chart::kDefinition + "\r\n  \r\nWaypoints = " + programFolder.File("Charts/World/Refdata/World.wpt") +
                      "\r\nAirspaceLayer = " + programFolder.File("Charts/World/Refdata/World.lyr") + "\r\n");
  EXPECT_TRUE(std::filesystem::exists(programFolder.File("Charts/World/Tiles/backdrop Z230b.lyr")));
}

// The built-in default chart has no backdrop, so no sublayer definitions or colours: that is
// no error, and the start-up is complete.
TEST_F(StagedFirstChartTest, TheDefaultChartLoadsWithoutATableError) {
  app.GetProfile()->WriteString("CHART", "Selection", "Default");
  ASSERT_TRUE(document.LoadData());
  ASSERT_TRUE(document.GetChartManager()->GetCurrentChart());
  ASSERT_TRUE(document.GetChartManager()->GetCurrentChart()->IsDefault());
  EXPECT_TRUE(document.ValidateTables());
  for (const std::string& box : TakeBoxes()) EXPECT_EQ(box.rfind("W0721", 0), 0u) << box;

  // A chart with a backdrop file still needs its tables.
  document.GetSublayerDefinitions().Clear();
  ASSERT_TRUE(document.GetChartManager()->Select(first_chart::kName, TRUE));
  TakeBoxes();
  document.GetSublayerDefinitions().Clear();
  EXPECT_FALSE(document.ValidateTables());
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"E0051  Definition table error - table 'sublayer definitions' is empty"});
}

}  // namespace
