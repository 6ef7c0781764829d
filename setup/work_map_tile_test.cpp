// The setup program's tile files read back by the main program's tile reader: the same images,
// pieces, positions and compressions; the attribute block holding the mode string; pieces cut
// at 512 pixels with small remainders joined; a file that cannot be written leaves none.
#include "setup/work_map_tile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_test_support.h"
#include "charts/chart_tile_manager.h"
#include "charts/tile_image.h"
#include "charts/tile_test_support.h"
#include "foundation/heap.h"
#include "map/backdrop_layer.h"
#include "map/map_bitmap.h"
#include "map/map_document.h"
#include "setup/work_tile_image.h"

namespace {

// Tiles of a small chart are rendered through a real document, backdrop layer and map bitmap, so
// the tests cover the way from drawing to file. The members' order matters: the chart takes the
// manager's address and the bitmap the chart's, so each is built after the one it points to.
class WorkMapTile : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    app.StartGdiPlus();
    ASSERT_TRUE(document.OnNewDocument());
    app.SetDefaultDocument(&document);
    // A cell is 100000 metres a side and 1024 pixels at its finest, 97.65625 metres per pixel; the
    // sizes expected in the tests follow from these numbers.
    ASSERT_TRUE(chart.ParseDefinition("Alps,2,(0,0),(0,0),200000,100000,100000,100000,1024,1024"));
    std::filesystem::create_directories(chart.GetTilesFolder().GetString());
    chart.GetHeap()->Create(TRUE);
    bitmap.AddLayer(&layer);
    // Boxes raised during the setup are taken here, so that the tests' own checks on boxes start
    // from none.
    TakeBoxes();
  }
  void TearDown() override {
    // The document is a member of the fixture, so the application must let go of it before the
    // fixture is destroyed.
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }

  ROroDocument document;
  FChartManager manager{"charts.ini", programFolder.Path().c_str(), "charts"};
  FChart chart{&manager, "Alps"};
  FBackdropLayer layer{nullptr, 0};
  ROroBitmap bitmap{&chart};
};

TEST_F(WorkMapTile, AWrittenTileReadsBackAsItWasMade) {
  FWorkMapTile made(&chart, 1, 0, FWorkMapTile::GetModeString());
  ASSERT_TRUE(made.MakeTopoImages(bitmap));
  // Halving 1024 down to 16 gives seven sizes: 16, 32, 64, 128, 256, 512 and 1024.
  ASSERT_EQ(made.GetWorkImageCount(), 7);
  const CString path = chart.GetTilePath(1, 0, "track");
  EXPECT_EQ(made.GetFileTitle() + "-track", chart.GetTileGridName(1, 0, "track"));
  ASSERT_TRUE(made.Save(path));
  EXPECT_FALSE(std::filesystem::exists(std::string(path.GetString()) + ".new"));

  ROroTile read(&chart, 1, 0, "track");
  ASSERT_TRUE(read.Load());
  EXPECT_EQ(read.GetLoadFlags(), ROroTile::kFileFound);
  EXPECT_EQ(read.GetChartFolder(), "Alps");
  EXPECT_EQ(read.GetProjectionId(), 2);
  const FGridRect rect = read.GetTileRect();
  const FGridRect cell = chart.GetTileRect(1, 0);
  // The four edges are compared exactly, with no tolerance for rounding.
  EXPECT_EQ(std::vector<double>({rect.Left(), rect.Top(), rect.Right(), rect.Bottom()}),
            std::vector<double>({cell.Left(), cell.Top(), cell.Right(), cell.Bottom()}));
  ASSERT_EQ(read.GetImageCount(), 7);
  const std::vector<BYTE> bytes = tile_testing::ReadBytes(path.GetString());
  for (int i = 0; i < 7; ++i) {
    const FWorkTileImage& source = made.GetWorkImage(i);
    const FTileImage& image = *read.GetImage(i);
    // Coarsest first; heights stored negative, rows from the north edge.
    const LONG side = 1024 >> (6 - i);
    EXPECT_EQ(image.GetHeader().biWidth, side) << i;
    EXPECT_EQ(image.GetHeader().biHeight, -side) << i;
    EXPECT_EQ(image.GetHeader().biHeight, source.GetHeight()) << i;
    // For i = 3 the side is 1024 >> 3 = 128, so the resolution is 781.25 metres per pixel and the
    // reduction factor 8.
    EXPECT_DOUBLE_EQ(image.GetResolution(), 100000.0 / side) << i;
    EXPECT_EQ(image.GetReductionFactor(), static_cast<DWORD>(1024 / side)) << i;
    EXPECT_EQ(image.GetHeader().biCompression, FTileImage::kJpegCompression) << i;
    ASSERT_EQ(image.GetPieceCount(), source.GetPieceCount()) << i;
    // Only the 1024 pixel image is larger than one piece; it is cut two by two.
    EXPECT_EQ(image.GetPieceCount(), side == 1024 ? 4 : 1) << i;
    for (int k = 0; k < image.GetPieceCount(); ++k) {
      const FTileDIB& piece = *image.GetPiece(k);
      const FWorkTileDIB& written = source.GetPiece(k);
      EXPECT_EQ(piece.GetX(), written.GetX());
      EXPECT_EQ(piece.GetY(), written.GetY());
      EXPECT_EQ(piece.GetHeader().biWidth, written.GetHeader().biWidth);
      EXPECT_EQ(piece.GetHeader().biHeight, written.GetHeader().biHeight);
      EXPECT_EQ(piece.GetHeader().biCompression, FTileImage::kJpegCompression);
      // An assertion, because the comparison of the data reads as many bytes of the file from the
      // piece's position on.
      ASSERT_EQ(piece.GetHeader().biSizeImage, written.GetData().size());
      EXPECT_TRUE(std::equal(written.GetData().begin(), written.GetData().end(), bytes.begin() + piece.GetDataPosition()))
          << i << " " << k;
    }
  }

  // The attribute block: the link it replaced (none), kind 7, the mode as a padded string.
  const LONG attributes = TileFieldInt32(&bytes[8 + 40]);
  ASSERT_EQ(TileFieldInt32(&bytes[8 + 44]), 32);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(attributes) + 32) << "appended last";
  EXPECT_EQ(TileFieldInt32(&bytes[attributes]), -1);
  EXPECT_EQ(TileFieldInt32(&bytes[attributes + 4]), 0);
  EXPECT_EQ(TileFieldInt32(&bytes[attributes + 8]), 7);
  EXPECT_EQ(TileFieldInt32(&bytes[attributes + 12]), 16);
  // The length is given because the text holds zeros: 13 characters and 3 of padding, which a
  // plain C string would drop.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[attributes + 16]), 16), std::string("Z230 backdrop\0\0\0", 16));
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST(WorkTileDIB, PiecesAreAtMost512WithRemaindersUpTo128Joined) {
  struct Case {
    LONG length;
    std::vector<LONG> extents;
  };
  // The lengths lie on both sides of the joining limit: 640 stays one piece, while 641 leaves 129
  // pixels, one too many to join.
  for (const Case& c : {Case{1000, {512, 488}}, Case{600, {600}}, Case{640, {640}}, Case{641, {512, 129}},
                        Case{100, {100}}, Case{1024, {512, 512}}, Case{1152, {512, 640}}, Case{1153, {512, 512, 129}}}) {
    std::vector<LONG> extents;
    // The step runs after the body, so it advances by the extent just added, as the cutting of an
    // image does.
    for (LONG at = 0; at < c.length; at += extents.back()) extents.push_back(FWorkTileDIB::PieceExtent(c.length, at));
    EXPECT_EQ(extents, c.extents) << c.length;
  }
}

TEST_F(WorkMapTile, ATileThatCannotBeWrittenLeavesNoFile) {
  FWorkMapTile made(&chart, 0, 0, FWorkMapTile::GetModeString());
  // The rendering has to succeed first, so that the failure below can only come from saving.
  ASSERT_TRUE(made.MakeTopoImages(bitmap));
  const std::string path = programFolder.File("missing/W00N00A-track.zkv");
  EXPECT_FALSE(made.Save(path.c_str()));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  EXPECT_FALSE(TakeBoxes().empty()) << "the failure is shown";
}

}  // namespace
