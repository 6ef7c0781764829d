/*
 * Drives chart definitions through FChart's public calls: a definition string goes in through
 * ParseDefinition, and the tests check the values read back, the tile grid worked out from them
 * and the messages raised. Refusals are checked by the result and by TakeBoxes, read inside each
 * loop so that a message is matched with the definition that caused it. The charts are made
 * without an owner, so their paths start at the chart's own folder.
 */
#include <string>

#include <gtest/gtest.h>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/chart_test_support.h"
#include "geo/geo_rect.h"
#include "geo/projection.h"
#include "geo/scale_list.h"

namespace {

using ChartDefinition = ChartTest;

TEST_F(ChartDefinition, ReadsTheTenPartsAndChecksThem) {
  FChart chart(CString("Alps"));
  // The fractions tell the two conversions apart: projection 2.9 is truncated to 2, pixel height
  // 2047.5 is rounded to 2048.
  ASSERT_TRUE(chart.ParseDefinition("Alps,2.9,(100000,-200000),(5,6),500000,300000,100000,100000,3072,2047.5"));
  EXPECT_EQ(chart.GetChartFolder(), "Alps");
  EXPECT_EQ(chart.GetProjectionId(), 2);
  EXPECT_EQ(chart.GetOrigin().GetX(), 100000);
  EXPECT_EQ(chart.GetOrigin().GetY(), -200000);
  EXPECT_EQ(chart.GetGridReferenceOffset().GetY(), 6);
  EXPECT_EQ(chart.GetTilePixelHeight(), 2048);  // half away from zero
  // The offset is (5,6): 10 - 5 = 5 going to the reference, 10 + 6 = 16 coming back from it.
  EXPECT_EQ(chart.ToGridReference(FGridPoint(10, 10)).GetX(), 5);
  EXPECT_EQ(chart.FromGridReference(FGridPoint(10, 10)).GetY(), 16);
  ASSERT_NE(chart.GetFirstZoomScales(), nullptr);
  EXPECT_TRUE(TakeBoxes().empty());

  FChart empty(CString("Empty"));
  // Empty parts keep their place, so the width is still the fifth. The sizes sit on the limits:
  // one tile as large as the chart, and 1024 pixels.
  EXPECT_TRUE(empty.ParseDefinition("E,2,,,100000,100000,100000,100000,1024,1024"));
  EXPECT_EQ(empty.GetOrigin().GetX(), 0);
  EXPECT_EQ(empty.GetOrigin().GetY(), 0);
  EXPECT_TRUE(empty.ParseDefinition("E,2,(),(),100000,100000,100000,100000,1024,1024"));
}

// The folder "X" is a plain name, so these refusals come from the numbers alone. The empty
// definition reads as all zeros and fails on its tile size.
TEST_F(ChartDefinition, RefusesDefinitionsThatWouldMisbehave) {
  const char* bad[] = {
      "X,2,(0,0),(0,0),500000,500000,100000,100000,1023,3072",     // pixels below 1024
      "X,2,(0,0),(0,0),500000,500000,0.5,0.5,3072,3072",           // tile below 1 m
      "X,2,(0,0),(0,0),50000,500000,100000,100000,3072,3072",      // tile wider than the chart
      "X,2,(0,0),(0,0),20000000,20000000,100000,100000,3072,3072", // 40000 tiles
      "X,2,(0,0),(0,0),1000000,10000000000,100000,100,3072,3072",  // rows past 16 bits
      "X,2,(0,0),(0,0),200000,100000,50000,100000,3072,3072",      // narrow tiles would share names
      "",
  };
  for (const char* definition : bad) {
    FChart chart(CString("Bad"));
    EXPECT_FALSE(chart.ParseDefinition(definition)) << definition;
    const auto boxes = TakeBoxes();
    // Must stop the test on failure, since the next line reads the first box.
    ASSERT_EQ(boxes.size(), 1u) << definition;
    EXPECT_EQ(boxes[0], "E0811  Chart definition error - chart 'Bad' contains invalid attributes");
  }
  FChart single(CString("One"));  // a single column of small tiles names nothing twice
  // 50000 / 50000 is one column and one row, so the rule on small tiles does not apply.
  EXPECT_TRUE(single.ParseDefinition("X,2,(0,0),(0,0),50000,50000,50000,50000,3072,3072"));
}

TEST_F(ChartDefinition, AFolderThatLeavesTheChartsFolderIsRefused) {
  const std::string climb = [] {
    std::string path;
    for (int level = 0; level < 30; ++level) path += "../";
    return path + "tmp/planted";
  }();
  // Climbing, absolute, climbing midway, a bare parent, backslashes and no name at all: each must
  // be refused.
  for (const std::string& folder : {climb, std::string("/etc/cron.d"), std::string("Alps/../../x"), std::string(".."),
                                    std::string("..\\..\\home"), std::string("")}) {
    FChart chart(CString("Climb"));
    // The numbers are valid, 3 columns by 2 rows, so only the folder can cause the refusal, and
    // the message must be E0812.
    EXPECT_FALSE(chart.ParseDefinition(CString((folder + ",2,(0,0),(0,0),300000,200000,100000,100000,3072,3072").c_str())))
        << folder;
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << folder;
    EXPECT_EQ(boxes[0], "E0812  Chart definition error - chart 'Climb' names the folder '" + folder +
                            "'\nA chart's folder is one plain name inside the Charts folder: the chart is not used");
  }
}

TEST_F(ChartDefinition, CountsNamesAndPlacesItsTiles) {
  struct Case {
    double width;
    int columns;
  };
  // 450000 / 100000 is 4.5 and rounds up to 5 columns; 4.25 rounds down to 4.
  for (const Case& c : {Case{500000, 5}, Case{450000, 5}, Case{425000, 4}, Case{2700000, 27}}) {
    FChart chart(CString("G"));
    ASSERT_TRUE(chart.ParseDefinition("G,2,(100000,200000),(0,0)," + std::to_string(static_cast<long>(c.width)) + ",300000,100000,100000,3072,3072"));
    EXPECT_EQ(chart.GetColumnCount(), c.columns) << c.width;
    EXPECT_EQ(chart.GetRowCount(), 3);
  }
  FChart chart(CString("G"));
  // 27 columns and 10 rows, so column 26 is the first past "Z" and still inside, while column 27
  // and row 10 are the first outside.
  ASSERT_TRUE(chart.ParseDefinition("Gfold,2,(100000,200000),(0,0),2700000,1000000,100000,100000,3072,3072"));
  EXPECT_EQ(chart.GetTileName(0, 0), "A01");
  EXPECT_EQ(chart.GetTileName(0, 9), "A10");
  EXPECT_EQ(chart.GetTileName(2, 0), "C01");
  EXPECT_EQ(chart.GetTileName(26, 0), "#01");
  EXPECT_EQ(chart.GetTileName(27, 0), "");
  EXPECT_EQ(chart.GetTileName(0, 10), "");
  EXPECT_EQ(chart.GetTileName(-1, 0), "");

  // The top edge is 200000 + 1000000 = 1200000, and rows go down from it; columns go east from
  // 100000.
  const FGridRect tile = chart.GetTileRect(1, 2);
  EXPECT_EQ(tile.Left(), 200000);
  EXPECT_EQ(tile.Top(), 1200000 - 200000);
  EXPECT_EQ(tile.Right(), 300000);
  EXPECT_EQ(tile.Bottom(), 1200000 - 300000);
  // Key rows count up from the south edge, unlike tile rows: (250000 - 200000) / 100000 truncates
  // to 0, plus 3 is 3. The column is 1.5, truncated to 1, plus 3 is 4.
  EXPECT_EQ(chart.GetCellKey(FGridPoint(250000, 250000)), (DWORD{3} << 16) | 4);

  const FProjection* projection = chart.GetProjection();
  ASSERT_NE(projection, nullptr);
  // The top-left corner of tile (1,2), from which its name is taken.
  const CString square = projection->GetGridSquareName(FGridPoint(200000, 1000000));
  EXPECT_EQ(chart.GetTileGridName(1, 2, "track"), square + "-track");
  EXPECT_EQ(chart.GetTileGridName(1, 2, ""), square);
  // A suffix that brings its own hyphen gets no second one.
  EXPECT_EQ(chart.GetTileGridName(1, 2, "-photo"), square + "-photo");
  EXPECT_EQ(chart.GetTileGridName(99, 2, "track"), "");
  EXPECT_NE(chart.GetTileGridName(1, 2, ""), chart.GetTileGridName(2, 2, ""));
  EXPECT_EQ(chart.GetTilePath(1, 2, "track"), "Gfold/Tiles/" + square + "-track.zkv");
}

TEST_F(ChartDefinition, BuildsTheDefaultChartItself) {
  FChart chart(CString("default"));
  ASSERT_TRUE(chart.IsDefault());
  // The text would be refused for an ordinary chart; here it is not read.
  ASSERT_TRUE(chart.ParseDefinition("ignored,7"));
  EXPECT_EQ(chart.GetProjectionId(), 2);
  EXPECT_EQ(chart.GetChartFolder(), "default");
  EXPECT_EQ(chart.GetTileWidth(), 100000);
  EXPECT_EQ(chart.GetTilePixelHeight(), 3072);
  const FGridRect expected = chart.GetProjection()->GeoRectToGrid(FGeoRect(FGeoPoint(85.0, -180.0), FGeoPoint(-85.0, 180.0)));
  EXPECT_EQ(chart.GetGridRect().Left(), expected.Left());
  EXPECT_EQ(chart.GetGridRect().Top(), expected.Top());
  EXPECT_NEAR(chart.GetGeoRect().GetFirstCorner().GetLatitude(), 85, 1e-6);
  // About 32.55 metres per pixel.
  EXPECT_EQ(chart.GetTileResolution(), 100000.0 / 3072);
  EXPECT_EQ(chart.GetPhotoThreshold(), 16);
  // Contents are asked for, yet Load returns for the default chart before it creates the heap.
  chart.Load(TRUE);  // neither tiles nor a backdrop
  EXPECT_EQ(chart.GetTileManager()->GetTileCount(), 0);
  EXPECT_EQ(chart.GetBackdrop(), nullptr);
}

}  // namespace
