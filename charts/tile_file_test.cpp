/*
 * Checks the reading of map tile files by building them in memory, writing them into the chart's
 * tiles folder and loading them through ROroTile. Well-formed files must give back the values laid
 * out; damaged ones are checked for what is still kept and what is reported. The last test follows
 * pieces through the chart's heap as room runs out. A file has to be written before the tile that
 * reads it is loaded.
 */
#include "charts/tile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_test_support.h"
#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "charts/tile_image.h"
#include "charts/tile_test_support.h"
#include "foundation/heap.h"
#include "graphics/test_application.h"

namespace {

using namespace tile_testing;

// A one-tile chart "Alps" of 100 km with 1024-pixel tiles, its tiles folder in the program folder.
class TileFileTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ASSERT_TRUE(chart.ParseDefinition("Alps,2,(0,0),(0,0),100000,100000,100000,100000,1024,1024"));
    // Write puts its files into this folder, so it has to exist before a test begins.
    std::filesystem::create_directories(chart.GetTilesFolder().GetString());
    chart.GetHeap()->Create(TRUE);
  }

  TileLayout Layout() const {
    TileLayout layout;
    layout.north = 100000;
    layout.east = 100000;
    return layout;
  }

  // The mode selects the file among those of grid position 0, 0. Writing the same mode again
  // replaces the file, so a test makes a new ROroTile to see the new bytes.
  std::string Write(const std::string& mode, const std::vector<BYTE>& bytes) {
    const std::string path = chart.GetTilePath(0, 0, mode.c_str()).GetString();
    WriteBytes(path, bytes);
    return path;
  }

  // The data is a run of 0x55, not a real JPEG stream: what counts here is where pieces lie and
  // how large they are, not their pixels. Compression 4 is BI_JPEG; with another value the piece
  // is declared as 8 bits a pixel.
  Piece FakeJpeg(LONG size, DWORD compression = 4) const {
    Piece piece = JpegPiece(0, 0, 16, 16, std::vector<BYTE>(static_cast<std::size_t>(size), 0x55));
    piece.info.biCompression = compression;
    if (compression != 4) piece.info.biBitCount = 8;
    return piece;
  }

  FChartManager manager{"charts.ini", programFolder.Path().c_str(), "charts"};
  FChart chart{&manager, "Alps"};
};

TEST_F(TileFileTest, ReadsTheHeaderImagesAndPieces) {
  TileLayout layout = Layout();
  layout.folder = "EightChr";
  layout.tag = "tag6ch";
  layout.images = {{64, 64, {FakeJpeg(100), FakeJpeg(200)}}, {32, 32, {FakeJpeg(50), FakeJpeg(60, 0)}}, {8, 8, {}}};
  Write("track", TileBytes(layout));
  ROroTile tile(&chart, 0, 0, "track");
  ASSERT_TRUE(tile.Load());
  EXPECT_EQ(tile.GetLoadFlags(), DWORD{ROroTile::kFileFound});
  EXPECT_EQ(tile.GetChartFolder(), "EightChr");
  EXPECT_EQ(tile.GetTag(), "tag6ch");
  EXPECT_EQ(tile.GetTileRect().Top(), 100000);
  ASSERT_EQ(tile.GetImageCount(), 3);
  EXPECT_EQ(tile.GetImage(0)->GetHeader().biCompression, 4u);
  // The second image mixes a JPEG piece with an uncompressed one, and its header then shows 999
  // instead of either compression.
  EXPECT_EQ(tile.GetImage(1)->GetHeader().biCompression, 999u);
  EXPECT_EQ(tile.GetImage(0)->GetTotalBytes(), 300u);
  EXPECT_EQ(tile.GetImage(0)->GetLargestPiece(), 200u);
  EXPECT_EQ(tile.GetImage(0)->GetResolution(), 100000.0 / 64);
  // The chart's tiles are 1024 pixels wide and this image 64, so the factor is 1024 / 64 = 16; the
  // resolution above is 100000 / 64 = 1562.5 metres a pixel.
  EXPECT_EQ(tile.GetImage(0)->GetReductionFactor(), 16u);
  EXPECT_EQ(tile.GetImage(2)->GetPieceCount(), 0);
  // Two pieces, two pieces and none: an image without pieces still counts as an image but adds
  // nothing here.
  EXPECT_EQ(tile.CountPieces(FALSE), 4);

  // The header made from a tile: a folder of eight has no terminator, a longer one is cut.
  for (const char* folder : {"EightChr", "NineChars"}) {
    FChart named(&manager, folder);
    ASSERT_TRUE(named.ParseDefinition(CString(folder) + ",2,(0,0),(0,0),100000,100000,100000,100000,1024,1024"));
    const ROroTile source(&named, 0, 0, "track");
    const FTileFile file(source, 2);
    EXPECT_EQ(file.GetChartFolderField(), CString(folder).Left(8)) << folder;
    EXPECT_EQ(file.GetImageBlockPosition(), FTileFile::kAbsentBlock);
    EXPECT_EQ(file.GetGridRect().Top(), 100000);
  }
}

TEST_F(TileFileTest, AnEmptyBlockGivesNoImagesAndDescriptorsMustFitTheBlock) {
  TileLayout layout = Layout();
  Write("track", TileBytes(layout));
  ROroTile empty(&chart, 0, 0, "track");
  ASSERT_TRUE(empty.Load());
  EXPECT_EQ(empty.GetImageCount(), 0);

  // One image of one piece: its descriptor ends on the block's last byte.
  layout.images = {{16, 16, {FakeJpeg(10)}}};
  std::vector<BYTE> bytes = TileBytes(layout);
  Write("track", bytes);
  ROroTile fits(&chart, 0, 0, "track");
  ASSERT_TRUE(fits.Load());
  ASSERT_EQ(fits.GetImageCount(), 1);
  EXPECT_EQ(fits.GetImage(0)->GetPieceCount(), 1);
  EXPECT_TRUE(TakeBoxes().empty());

  // The image header's offset one byte further: the descriptor passes the block's end.
  const std::size_t header = FBinaryFile::kHeaderLength + FTileFile::kTileHeaderLength + 16;
  // The first image header starts at 8 + 1072 + 16 = 1096, behind the container header, the tile
  // header and the block's head. Its field at 12 holds the descriptor's offset, 16 in the file
  // that fits.
  Put32(bytes, header + 12, 16 + 1);
  Write("track", bytes);
  ROroTile beyond(&chart, 0, 0, "track");
  // The tile still loads: a descriptor outside the block costs the image its pieces and shows one
  // message, but the image itself stays.
  ASSERT_TRUE(beyond.Load());
  EXPECT_EQ(beyond.GetImage(0)->GetPieceCount(), 0);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("TileImg:Load:E002"), std::string::npos);
}

TEST_F(TileFileTest, CorruptFilesAreReadOrRefusedSafely) {
  TileLayout layout = Layout();
  layout.images = {{64, 64, {FakeJpeg(100), FakeJpeg(200)}}, {32, 32, {FakeJpeg(50)}}};
  const std::vector<BYTE> good = TileBytes(layout);
  // The fixed seed gives the same 300 files on every run, so a failing round can be repeated.
  std::mt19937 random(43);
  const std::size_t blockStart = FBinaryFile::kHeaderLength + FTileFile::kTileHeaderLength;
  for (int round = 0; round < 300; ++round) {
    std::vector<BYTE> bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Mostly the header's block fields and the block itself, where the lengths are.
      const std::size_t at = random() % 3 ? blockStart + random() % (good.size() - blockStart)
                                          : FBinaryFile::kHeaderLength + 32 + random() % 8;
      // About a third of the changes write 0xFF, which turns a length or position into a very
      // large or negative number more often than random bytes would.
      bytes[at] = static_cast<BYTE>(random() % 3 == 0 ? 0xFF : random());
    }
    // Every seventh round also cuts the file to a random shorter length, possibly to nothing, so
    // that blocks and pieces pass its end.
    if (round % 7 == 0) bytes.resize(random() % bytes.size());
    Write("track", bytes);
    ROroTile tile(&chart, 0, 0, "track");
    // Either result is accepted, since a change may hit only picture data. What must hold is that
    // each piece the tile kept lies within the file, as checked below.
    tile.Load();
    for (int i = 0; i < tile.GetImageCount(); ++i) {
      for (int k = 0; k < tile.GetImage(i)->GetPieceCount(); ++k) {
        FTileDIB* piece = tile.GetImage(i)->GetPiece(k);
        EXPECT_LE(piece->GetDataPosition() + static_cast<LONGLONG>(piece->GetHeader().biSizeImage),
                  static_cast<LONGLONG>(bytes.size()));
        // Locking makes the piece load its data; it may fail here, but a piece that was locked has
        // to be unlocked again.
        if (piece->LockBitmap()) piece->Unlock();
      }
    }
  }
  TakeBoxes();
}

TEST_F(TileFileTest, AGridTileKeepsOnlySubTilesWithReadableFiles) {
  TileLayout layout = Layout();
  layout.images = {{16, 16, {FakeJpeg(10)}}};
  Write("track", TileBytes(layout));
  // Three bytes are fewer than the container header's eight, so this file exists but cannot be
  // opened as a tile. No briefing file is written at all, and both cases must give no sub-tile.
  Write("photo", {'n', 'o', 't'});
  // An empty mode makes the grid tile, which holds the track, briefing and photo tiles of its
  // square; its name lacks the mode that theirs end in.
  ROroTile grid(&chart, 0, 0, "");
  ASSERT_TRUE(grid.Load());
  ASSERT_NE(grid.GetTrackTile(), nullptr);
  EXPECT_EQ(grid.GetBriefingTile(), nullptr);
  EXPECT_EQ(grid.GetPhotoTile(), nullptr);  // found but unreadable
  EXPECT_EQ(grid.GetName(), "Alps-A01");
  EXPECT_EQ(grid.GetTrackTile()->GetName(), "Alps-A01-track");
  TakeBoxes();
}

TEST_F(TileFileTest, TheChartReportCountsThePhotoPieces) {
  const std::string log = programFolder.File("log.txt");
  ASSERT_TRUE(app.StartLog(log.c_str()));
  TileLayout layout = Layout();
  layout.images = {{64, 64, {FakeJpeg(100), FakeJpeg(201)}}};
  Write("photo", TileBytes(layout));
  chart.GetTileManager()->BuildTiles("");
  chart.GetTileManager()->LoadTiles("");
  ASSERT_TRUE(chart.GetTileManager()->HasPhotoTiles());
  chart.Report(2);
  const std::vector<std::string> lines = messages_testing::SplitLines(messages_testing::ReadBytes(log));
  // Whole lines are compared, so the indentation and the space after "Format:" count too.
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("  ////  Chart: Alps tiles: 1"));
  // The size is the mean with the largest in brackets: (100 + 201) / 2 = 150.5, shown as 151, and
  // 201.
  EXPECT_TRUE(has("  -- DIBs: 2  Size: 151 (201)  Format: "));
  // The images belong to the photo sub-tile, so the grid tile itself reports none.
  EXPECT_TRUE(has("      Tile: A01  images: 0"));
}

TEST_F(TileFileTest, ASmallHeapFreesOtherZoomLevelsFirstAndFreedPiecesLoadAgain) {
  FHeap& heap = *chart.GetHeap();
  heap.DestroyHeap();
  // Divisors are tried from 40 upwards until the heap exists and has at most 16 MiB, so that a few
  // dozen pieces fill it. The old heap is destroyed before each new attempt.
  for (DWORD divisor = 40; divisor < 400 && !(heap.HasHeap() && heap.GetCreatedSize() <= 0x1000000); divisor += 4) {
    heap.DestroyHeap();
    app.SetHeapDivisor(divisor);
    heap.Create(TRUE);
  }
  ASSERT_TRUE(heap.HasHeap());
  // Each piece has 0x70000 bytes of data, and 0x1000 more is allowed for what goes with it. A heap
  // of exactly 16 MiB gives 36 pieces.
  const int fit = static_cast<int>(heap.GetCreatedSize() / 0x71000);
  const int pieces = fit;
  TileLayout layout = Layout();
  Image fine{1024, 1024, {}};
  Image coarse{512, 512, {}};
  for (int i = 0; i < pieces; ++i) {
    fine.pieces.push_back(FakeJpeg(0x70000));
    coarse.pieces.push_back(FakeJpeg(0x70000));
  }
  layout.images = {fine, coarse};
  Write("track", TileBytes(layout));
  ROroTile tile(&chart, 0, 0, "track");
  ASSERT_TRUE(tile.Load());
  FTileImage& first = *tile.GetImage(0);
  FTileImage& second = *tile.GetImage(1);
  // The coarse level's affinity matches its reduction, 1024 / 512 = 2; it tells its pieces from
  // those of the fine level.
  EXPECT_EQ(second.GetPiece(0)->GetAffinity(), 2u);
  // Asks the heap directly, because LockBitmap would load a missing piece again and hide that it
  // had been freed. The lock is released at once so that the check leaves nothing pinned.
  auto present = [&](FTileDIB* piece) {
    if (!heap.Lock(piece->GetElement())) return false;
    heap.Unlock(piece->GetElement());
    return true;
  };
  // With 36 fitting, 24 of each level are loaded: one level fits alone, but both together would be
  // 48.
  const int kept = fit * 2 / 3;  // two thirds of the heap each: the fine level needs room
  for (int i = 0; i < kept; ++i) {
    ASSERT_NE(second.GetPiece(i)->LockBitmap(), nullptr);
    // Unlocked at once, since the heap can only make room from pieces nobody holds.
    second.GetPiece(i)->Unlock();
  }
  for (int i = 0; i < kept; ++i) {
    ASSERT_NE(first.GetPiece(i)->LockBitmap(), nullptr) << i;
    first.GetPiece(i)->Unlock();
  }
  // Room was made from the other level: the fine pieces are all still there.
  for (int i = 0; i < kept; ++i) EXPECT_TRUE(present(first.GetPiece(i))) << i;
  // Some coarse pieces must be gone, but how many is left open, as that depends on how the heap
  // makes room.
  int freed = 0;
  for (int i = 0; i < kept; ++i) freed += present(second.GetPiece(i)) ? 0 : 1;
  EXPECT_GT(freed, 0);
  for (int i = 0; i < kept; ++i) {
    FTileDIB* piece = second.GetPiece(i);
    ASSERT_NE(piece->LockBitmap(), nullptr);  // loads again
    EXPECT_EQ(piece->GetBits() == nullptr, true);  // JPEG: no rows
    EXPECT_EQ(piece->GetLoadState(), FDIBitmap::kLoadOk);
    piece->Unlock();
  }
}

}  // namespace
