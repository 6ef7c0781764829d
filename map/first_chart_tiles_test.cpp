// The first chart's raster tiles as committed in data/: read by a separate reader (a Python
// struct script), loaded with the staged chart, and drawn by a quick drawing of the main map
// at three scales, where sea and land stand as in the full drawing.
// With SKORVELAN_PICTURES set the drawings are saved there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/flight_chart_manager.h"
#include "charts/oro_tile.h"
#include "charts/tile_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop_layer.h"
#include "map/backdrop_style.h"
#include "map/first_chart.h"
#include "map/oro_window.h"
#include "map/staged_first_chart_test_support.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"

namespace {

// Checks the committed tiles in three steps, from the files to the screen. The first test needs no
// staged program: it compares a separate reader's account of each file with the grid the chart
// definition gives. The other two load the staged chart through LoadChart, then look at the tile
// objects in memory and at the pixels of a map window. In the last test the full drawing is the
// measure for the quick one, and both are held against the land and sea colours of the document's
// tables.
const std::string kTiles = SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles";
// The sublayer id under which the document gives the land's colour; kSeaKey is the sea's.
constexpr LONG kLandKey = 0x00640014;
constexpr LONG kSeaKey = 0x00050014;

// The edges must agree exactly, with no tolerance, because a tile's rectangle has to be that of
// its grid cell.
bool SameRect(const FGridRect& a, const FGridRect& b) {
  return a.Left() == b.Left() && a.Top() == b.Top() && a.Right() == b.Right() && a.Bottom() == b.Bottom();
}

class FirstChartTiles : public ChartTest {};

// The chart is parsed from its definition just to get names and rectangles; no tile is loaded
// through it. The count of 36 is 6 columns by 3 rows by 2 styles, so an additional title fails the
// test as a missing one does.
TEST_F(FirstChartTiles, EveryCommittedTileFileIsReadByASeparateReader) {
  FChart chart(first_chart::kFolder);
  ASSERT_TRUE(chart.ParseDefinition(first_chart::kDefinition));
  const std::map<std::string, std::string> read = tile_testing::ReadTilesByTitle(kTiles);
  EXPECT_EQ(read.size(), 36u) << "18 cells, track and briefing, no photo";
  for (int row = 0; row < chart.GetRowCount(); ++row) {
    for (int column = 0; column < chart.GetColumnCount(); ++column) {
      const FGridRect rect = chart.GetTileRect(column, row);
      for (const char* style : {"track", "briefing"}) {
        const std::string title = chart.GetTileGridName(column, row, style).GetString();
        std::ostringstream expected;
        // The whole account is compared as one text, so the order and spacing matter: title,
        // folder, projection, the rectangle as left, top, right, bottom, then seven images from 16
        // to 1024, each double the one before.
        expected << "tile " << title << " SEngland " << chart.GetProjectionId() << " " << rect.Left() << " " << rect.Top()
                 << " " << rect.Right() << " " << rect.Bottom()
                 << " Z230_backdrop images 16x-16/1*1 32x-32/1*1 64x-64/1*1 128x-128/1*1 256x-256/1*1 512x-512/1*1 "
                    "1024x-1024/2*2";
        const auto found = read.find(title);
        // Ends the test on a missing title, since the next line reads through the iterator.
        ASSERT_NE(found, read.end()) << title;
        EXPECT_EQ(found->second, expected.str());
      }
    }
  }
  // The committed chart stays small enough to keep in the repository.
  std::uintmax_t bytes = 0;
  // Adds up the chart's whole folder, backdrop included, against a limit of 20,971,520 bytes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland"))
    if (entry.is_regular_file()) bytes += entry.file_size();
  EXPECT_LT(bytes, 20u * 1024 * 1024);
}

class StagedFirstChartTiles : public StagedFirstChartTest {
 protected:
  // Returns null when loading fails or there is no chart manager, so callers assert the result
  // first. The message boxes raised by loading are taken away here, so that a later check of
  // TakeBoxes sees just those of the test itself.
  FChart* LoadChart() {
    if (!document.LoadData()) return nullptr;
    TakeBoxes();
    return document.GetChartManager() ? document.GetChartManager()->GetCurrentChart() : nullptr;
  }
};

// Each of the 18 grid cells has one tile object, which holds its track and briefing tiles as
// separate sub-tiles.
TEST_F(StagedFirstChartTiles, TheChartLoadsWithItsTrackAndBriefingTiles) {
  const FChart* chart = LoadChart();
  ASSERT_TRUE(chart);
  const std::vector<ROroTile*> tiles = chart->GetTileManager()->GetTiles();
  ASSERT_EQ(tiles.size(), 18u);
  for (const ROroTile* tile : tiles) {
    // Asserted rather than expected, because the loop below uses both pointers.
    ASSERT_TRUE(tile->GetTrackTile()) << tile->GetTileName();
    ASSERT_TRUE(tile->GetBriefingTile()) << tile->GetTileName();
    EXPECT_FALSE(tile->GetPhotoTile());
    for (const ROroTile* sub : {tile->GetTrackTile(), tile->GetBriefingTile()}) {
      // Equality, not a bit test: any further load flag beside kFileFound fails.
      EXPECT_EQ(sub->GetLoadFlags(), ROroTile::kFileFound) << sub->GetName();
      EXPECT_EQ(sub->GetImageCount(), 7) << sub->GetName();
      EXPECT_TRUE(SameRect(sub->GetTileRect(), chart->GetTileRect(tile->GetColumn(), tile->GetRow()))) << sub->GetName();
    }
  }
  EXPECT_FALSE(chart->GetTileManager()->HasPhotoTiles());
  EXPECT_EQ(chart->GetId() & FChart::kHasPhotoTiles, 0) << "topographic";
}

struct Place {
  const char* name;
  LONG easting;
  LONG northing;
  // Chooses which of the two colours is expected at the place.
  bool land;
};

// A view of the main map's size at the metres per pixel about the centre, drawn in full and
// quick (from the tiles); at each place both show the place's land or sea colour.
struct View {
  // The stem of the saved pictures' names, to which "_full.png" and "_quick.png" are added.
  const char* picture;
  double metresPerPixel;
  LONG easting;
  LONG northing;
  std::vector<Place> places;
};

// Each channel is held to the tolerance by itself. Against (163,196,222) with tolerance 10,
// (170,190,222) passes with differences of 7, 6 and 0, while (174,196,222) fails on red by 11.
bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(StagedFirstChartTiles, AQuickDrawingOfTheMainMapShowsTheTilesAsTheFullDrawingShowsTheChart) {
  FChart* chart = LoadChart();
  ASSERT_TRUE(chart);
  // Declared before the map window, so it is destroyed after it.
  platform::testing::RecordingWindow parent(nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ROroWindow window("map", chart, 0);
  auto* layer = new FBackdropLayer(&window, 0);
  window.AddLayer(layer);
  chart->GetBackdrop()->BuildFeatures(layer, nullptr);
  ASSERT_TRUE(window.CreateMapWindow(RECT{0, 0, 1280, 1024}, CWnd::FromHandle(parent.hwnd()), 112, 0));
  // None of the three scales equals that of a stored image: 480 lies between 256 and 512, 150
  // between 128 and 256, and 60 between 32 and 64. The quick drawing thus has to resample in each
  // view.
  const View views[] = {
      {"first_chart_tiles_chart", 480, 400000, 150000,
       {{"English Channel", 400000, 40000, false},
        {"Salisbury Plain", 405000, 150000, true},
        {"Bristol Channel", 260000, 170000, false},
        {"Thames estuary", 600000, 180000, false},
        {"Weald", 560000, 130000, true}}},
      {"first_chart_tiles_london", 150, 520000, 170000,
       {{"North Downs", 480000, 150000, true},
        {"Thames estuary, off Southend", 600000, 183000, false},
        {"Chilterns", 470000, 200000, true}}},
      {"first_chart_tiles_wight", 60, 440000, 90000,
       {{"Isle of Wight, centre", 450000, 85000, true},
        {"The Solent", 440000, 95000, false},
        {"Channel south of the island", 450000, 70000, false},
        {"New Forest", 425000, 108000, true}}},
  };
  for (const View& view : views) {
    // Half the window's 1280 by 1024 pixels in metres, so the centre falls at pixel (640,512). At
    // 480 metres per pixel these are 307200 and 245760, and the first view runs from easting 92800
    // to 707200.
    const double w = 640 * view.metresPerPixel;
    const double h = 512 * view.metresPerPixel;
    window.SetInitialRect(FGridRect(FGridPoint(view.easting - w, view.northing + h), FGridPoint(view.easting + w, view.northing - h)),
                          FALSE, FALSE);
    window.RedrawPaint(0x2042);
    // Pending messages are handled before the snapshot, so that it holds the finished drawing.
    platform::testing::ProcessPendingMessages();
    const platform::testing::WindowSnapshot full = platform::testing::SnapshotBackingImage(window.m_hWnd);
    if (const char* folder = std::getenv("SKORVELAN_PICTURES"))
      platform::testing::SaveWindowPng(window.m_hWnd, std::string(folder) + "/" + view.picture + "_full.png");
    // Draws the same view into the same window, so the full snapshot must have been taken by now.
    window.RedrawPaint(0x1042);
    platform::testing::ProcessPendingMessages();
    const platform::testing::WindowSnapshot quick = platform::testing::SnapshotBackingImage(window.m_hWnd);
    if (const char* folder = std::getenv("SKORVELAN_PICTURES"))
      platform::testing::SaveWindowPng(window.m_hWnd, std::string(folder) + "/" + view.picture + "_quick.png");
    ASSERT_EQ(quick.width, 1280);
    ASSERT_EQ(quick.height, 1024);

    const CString scheme = GetBackdropScheme(nullptr);
    const COLORREF land = document.GetBackdropColour(scheme, kLandKey, 0);
    const COLORREF sea = document.GetBackdropColour(scheme, kSeaKey, 0);
    for (const Place& place : view.places) {
      // The window's transform follows the rectangle set for this view. In the first one the
      // English Channel place lies 110000 metres south of the centre, about 229 pixels below it,
      // near y = 741.
      const FPoint pixel = window.GetMapTransform()->GridToPixel(FDecPoint(place.easting, place.northing));
      // A place off the picture ends the test here, before its pixel is read.
      ASSERT_TRUE(pixel.x > 0 && pixel.x < 1280 && pixel.y > 0 && pixel.y < 1024) << place.name;
      const COLORREF expected = place.land ? land : sea;
      EXPECT_EQ(full.At(pixel.x, pixel.y), expected) << view.picture << ": " << place.name;
      // JPEG and the resampling of the tile image stay within a few steps of a flat area's colour.
      EXPECT_TRUE(Near(quick.At(pixel.x, pixel.y), expected, 10))
          << view.picture << ": " << place.name << std::hex << " quick " << quick.At(pixel.x, pixel.y) << " full " << expected;
    }
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
