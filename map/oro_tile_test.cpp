/*
 * Takes one map tile from file to screen: the fixture writes track or photo bytes into a one-tile
 * chart's folder, a ROroTile loads them, and its drawing lands on a small test surface whose
 * pixels are checked. Pieces are decoded when they are drawn, not when the tile is loaded, so
 * several tests look at the state after the first drawing. The tests cover agreement with outside
 * decoders, the cache of decoded pieces, the choice of image by scale, the backdrop mode, and
 * missing files. The last one follows the progress messages sent while tiles load. The JPEG tests
 * need the cjpeg tool and fail with a hint when it yields nothing.
 */
#include "charts/oro_tile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_test_support.h"
#include "charts/chart_tile_manager.h"
#include "charts/decoded_tile_cache.h"
#include "charts/string_ids.h"
#include "charts/tile_image.h"
#include "charts/tile_test_support.h"
#include "foundation/heap.h"
#include "geo/scale.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"

namespace {

using namespace tile_testing;

// The document's backdrop mode, as the test sets it.
class ModeDocument : public ROroDocument {
 public:
  // Just one mode is on at a time, so changing the field between two drawings switches the same
  // loaded tile from track to photo. The second argument plays no part.
  BOOL IsBackdropMode(LONG asked, BOOL) const override { return asked == mode; }
  LONG mode = 1;
};

// Side of the single tile. Dividing it by a pixel count gives the scale at which the tile fills a
// target that wide: 100000 / 64 = 1562.5 metres per pixel for 64 pixels.
constexpr double kTileMetres = 100000;

class TileDrawing : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    app.StartGdiPlus();
    app.SetDefaultDocument(&document);
    // A definition that does not parse ends SetUp at this line, and gtest then leaves the test
    // body out while TearDown still runs.
    ASSERT_TRUE(chart.ParseDefinition("Alps,2,(0,0),(0,0),100000,100000,100000,100000,1024,1024"));
    std::filesystem::create_directories(chart.GetTilesFolder().GetString());
    chart.GetHeap()->Create(TRUE);
  }
  void TearDown() override {
    // The application holds a plain pointer to the fixture's document, so it is withdrawn before
    // that member is destroyed.
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }

  // One image of w x h pixels made of one JPEG piece of the colour; empty without cjpeg.
  std::vector<BYTE> JpegTile(int w, int h, BYTE r, BYTE g, BYTE b, int pieceWidth = 0) {
    // Zero means a piece as wide as the image. A smaller width leaves the image w pixels wide with
    // its right part uncovered: w 64 and pieceWidth 32 cover columns 0 to 31.
    const int width = pieceWidth ? pieceWidth : w;
    std::vector<BYTE> jpeg = MakeJpeg(programFolder.Path(), width, h, r, g, b);
    if (jpeg.empty()) return {};
    TileLayout layout;
    layout.north = static_cast<LONG>(kTileMetres);
    layout.east = static_cast<LONG>(kTileMetres);
    layout.images = {{w, h, {JpegPiece(0, 0, width, h, jpeg)}}};
    return TileBytes(layout);
  }

  // The mode picks the file of cell 0,0, "track" or "photo" in these tests. The path is returned
  // so that a test can remove the file and put it back.
  std::string Write(const std::string& mode, const std::vector<BYTE>& bytes) {
    const std::string path = chart.GetTilePath(0, 0, mode.c_str()).GetString();
    WriteBytes(path, bytes);
    return path;
  }

  // The tile drawn into a view of the tile at the metres per pixel.
  void DrawTile(ROroTile& tile, graphics_testing::ColourDC& target, double metresPerPixel) {
    // The view is built on the tile's own rectangle, so pixel 0,0 of the target is the tile's
    // top-left corner.
    const ROroTransform view(chart.GetTileRect(0, 0), FScale(metresPerPixel), -1);
    ROroContext context(target.dc, &view);
    tile.Draw(context, &layer);
  }

  ModeDocument document;
  ROroLayer layer{nullptr, 9351, 0};
  // Declared before the chart, which is given its address: members are built in this order and
  // destroyed in reverse, so the manager outlives the chart.
  FChartManager manager{"charts.ini", programFolder.Path().c_str(), "charts"};
  FChart chart{&manager, "Alps"};
};

TEST_F(TileDrawing, DecodesJpegPiecesAsAnotherDecoderDoes) {
  const std::vector<BYTE> bytes = JpegTile(64, 64, 200, 60, 30);
  ASSERT_FALSE(bytes.empty()) << "cjpeg made nothing: tools/install-deps installs it";
  Write("track", bytes);
  ROroTile grid(&chart, 0, 0, "");
  ASSERT_TRUE(grid.Load());
  graphics_testing::ColourDC target(64, 64, RGB(255, 255, 255));
  // At 1562.5 metres per pixel one image pixel falls on one target pixel, which lets the loop
  // below compare equal coordinates.
  DrawTile(grid, target, kTileMetres / 64);
  const std::string ppm = programFolder.File("decoded.ppm");
  ASSERT_EQ(std::system(("djpeg -outfile '" + ppm + "' '" + programFolder.File("piece.jpg") + "'").c_str()), 0);
  const std::vector<BYTE> decoded = ReadBytes(ppm);
  // The header's length is found by subtraction, since its text can vary: a file of 12301 bytes
  // less 12288 bytes of pixels puts the first pixel at 13.
  const std::size_t pixels = decoded.size() - 64 * 64 * 3;  // after the PPM header
  int worst = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const BYTE* expected = &decoded[pixels + static_cast<std::size_t>((y * 64 + x) * 3)];
      const COLORREF drawn = target.image.At(x, y);
      // Keeps the largest difference of any single channel over the picture, so one bad pixel is
      // enough to fail.
      worst = std::max({worst, std::abs(GetRValue(drawn) - expected[0]), std::abs(GetGValue(drawn) - expected[1]),
                        std::abs(GetBValue(drawn) - expected[2])});
    }
  }
  // JPEG decoders may round differently, so a few levels of difference are accepted instead of
  // asking for equal bytes.
  EXPECT_LE(worst, 6);

  // The decoded piece is kept for the next drawing, which draws the same, and goes with an unload.
  ASSERT_EQ(chart.GetPieceCache()->GetCount(), 1u);
  // A fresh white target, so that equality with the first picture shows that the second drawing
  // painted it too.
  graphics_testing::ColourDC again(64, 64, RGB(255, 255, 255));
  DrawTile(grid, again, kTileMetres / 64);
  EXPECT_EQ(again.image.image, target.image.image);
  chart.Unload();
  EXPECT_EQ(chart.GetPieceCache()->GetCount(), 0u);
  target.image.image.save(programFolder.File("tile.png").c_str());
  // With the variable set to a path, the picture is also saved there for a person to look at.
  if (const char* keep = std::getenv("SKORVELAN_KEEP_PNG")) target.image.image.save(keep);
}

TEST_F(TileDrawing, DibPiecesReadAsABmpReaderReadsThem) {
  // 4 x 2, 24 bits, bottom-up: the top row red, green, blue, grey; the bottom row dark red.
  const std::vector<std::vector<COLORREF>> picture{{RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(90, 90, 90)},
                                                   {RGB(120, 10, 10), RGB(120, 10, 10), RGB(120, 10, 10), RGB(120, 10, 10)}};
  std::vector<BYTE> bits;
  // Bottom-up bitmaps store the lowest row first, and each pixel as blue, green, red. A row takes
  // 4 x 3 = 12 bytes, already a multiple of four, so no padding is added.
  for (int row = 1; row >= 0; --row) {
    for (COLORREF colour : picture[static_cast<std::size_t>(row)]) bits.insert(bits.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour)});
  }
  // JpegPiece serves only to fill in position and size; the next two lines turn the header into
  // that of an uncompressed 24-bit bitmap.
  Piece piece = JpegPiece(0, 0, 4, 2, bits);
  piece.info.biCompression = 0;
  piece.info.biBitCount = 24;
  TileLayout layout;
  layout.north = layout.east = static_cast<LONG>(kTileMetres);
  layout.images = {{4, 2, {piece}}};
  Write("track", TileBytes(layout));
  ROroTile grid(&chart, 0, 0, "");
  ASSERT_TRUE(grid.Load());
  FTileDIB* dib = grid.GetTrackTile()->GetImage(0)->GetPiece(0);
  const BYTE* block = dib->LockBitmap();
  ASSERT_NE(block, nullptr);
  // The 14-byte BMP file header, to which the locked block adds info header and pixels. Pixels
  // start at 14 + 40 = 54. The whole file is 14 + 40 + 24 = 78 bytes, so the size fits its lowest
  // byte; a picture taking the file past 255 bytes would need the others.
  std::vector<BYTE> bmp{'B', 'M', static_cast<BYTE>(14 + dib->GetDataSize()), 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  bmp.insert(bmp.end(), block, block + dib->GetDataSize());
  // The block is copied into bmp before this, as the pointer is only used while the bitmap is
  // locked.
  dib->Unlock();
  WriteBytes(programFolder.File("piece.bmp"), bmp);
  const std::string out = programFolder.File("pixels.txt");
  const std::string command = "python3 " + std::string(SKORVELAN_SOURCE_DIR) + "/graphics/testdata/read_bmp.py " +
                              programFolder.File("piece.bmp") + " > " + out;
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3 could not read the file";
  const std::vector<BYTE> text = ReadBytes(out);
  EXPECT_EQ(std::string(text.begin(), text.end()), "200,0,0 0,200,0 0,0,200 90,90,90\n120,10,10 120,10,10 120,10,10 120,10,10\n");

  // Drawn through the tile into a 4 x 4 view: the same picture, upright, each row twice.
  graphics_testing::ColourDC target(4, 4, RGB(255, 255, 255));
  DrawTile(grid, target, kTileMetres / 4);
  for (int y = 0; y < 4; ++y) {
    // Exact equality is asked for here because nothing was compressed. Target rows 0 and 1 map to
    // picture row 0, rows 2 and 3 to row 1.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.image.At(x, y), picture[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x)]) << x << "," << y;
  }
}

TEST_F(TileDrawing, TheDecodedPiecesStayWithinTheirBudget) {
  const std::vector<BYTE> jpeg = MakeJpeg(programFolder.Path(), 64, 64, 200, 60, 30);
  ASSERT_FALSE(jpeg.empty()) << "cjpeg made nothing: tools/install-deps installs it";
  // Counted in pixels, 4106 has room for one 64 x 64 piece (4096) but not for two (8192), so each
  // new piece has to push out the one before.
  FDecodedTileCache cache(64 * 64 + 10);
  graphics_testing::ColourDC target(64, 64, RGB(255, 255, 255));
  const int pieces[3] = {};
  // The elements' addresses are the cache keys and their values do not matter. The loop must take
  // references: a copy would not have the element's own address.
  for (const int& piece : pieces) {
    EXPECT_EQ(cache.DrawKeyed(&piece, jpeg.data(), jpeg.size(), "p", target.dc, FRect(0, 0, 64, 64), FRect(0, 0, 64, 64)), 1);
    EXPECT_EQ(cache.GetCount(), 1u);
  }
  // Bytes that are no JPEG: the drawing answers 0, and the piece already kept is not displaced.
  const std::vector<BYTE> junk(100, 7);
  EXPECT_EQ(cache.DrawKeyed(&junk, junk.data(), junk.size(), "junk", target.dc, FRect(0, 0, 4, 4), FRect(0, 0, 4, 4)), 0);
  EXPECT_EQ(cache.GetCount(), 1u);
  // Forgetting the last key empties the cache, which shows that the piece kept was the newest.
  cache.Forget(&pieces[2]);
  EXPECT_EQ(cache.GetCount(), 0u);
  TakeBoxes();
}

TEST_F(TileDrawing, PhotoModeDrawsThePhotoOverTheTrackTile) {
  const std::vector<BYTE> track = JpegTile(64, 64, 200, 30, 30);
  const std::vector<BYTE> photo = JpegTile(64, 64, 30, 30, 200, 32);  // left half only
  ASSERT_FALSE(track.empty() || photo.empty()) << "cjpeg made nothing: tools/install-deps installs it";
  Write("track", track);
  Write("photo", photo);
  ROroTile grid(&chart, 0, 0, "");
  ASSERT_TRUE(grid.Load());
  ASSERT_NE(grid.GetPhotoTile(), nullptr);
  for (LONG mode : {1, 2}) {
    // The tile is not loaded again between the modes; the document's answer alone changes what is
    // drawn.
    document.mode = mode;
    graphics_testing::ColourDC target(64, 64, RGB(255, 255, 255));
    DrawTile(grid, target, kTileMetres / 64);
    // Column 24 lies under the photo's piece (0 to 31) and column 48 beyond it, where the track
    // tile must show in both modes.
    const COLORREF left = target.image.At(24, 32);
    const COLORREF right = target.image.At(48, 32);
    EXPECT_GT(GetRValue(right), 150) << mode;  // the track tile beneath
    // Blue is about 200 in the photo and 30 in the track tile; the limits 150 and 80 leave room
    // for JPEG loss.
    if (mode == 2) EXPECT_GT(GetBValue(left), 150);
    else EXPECT_LT(GetBValue(left), 80);
  }
}

TEST_F(TileDrawing, ChoosesTheImageClosestToTheView) {
  TileLayout layout;
  layout.north = layout.east = static_cast<LONG>(kTileMetres);
  // Ten filler bytes are enough, because this test chooses images but draws none.
  Piece jpeg = JpegPiece(0, 0, 16, 16, std::vector<BYTE>(10, 1));
  Piece bits = jpeg;
  bits.info.biCompression = 0;
  bits.info.biBitCount = 8;
  layout.images = {{64, 64, {jpeg}}, {32, 32, {jpeg}}};
  Write("track", TileBytes(layout));
  // Over 100000 metres these images have 781.25, 1562.5 and 6250 metres per pixel. The first is
  // uncompressed and of 8 bits.
  layout.images = {{128, 128, {bits}}, {64, 64, {jpeg}}, {16, 16, {jpeg}}};
  Write("photo", TileBytes(layout));
  ROroTile track(&chart, 0, 0, "track");
  ROroTile photo(&chart, 0, 0, "photo");
  ASSERT_TRUE(track.Load());
  ASSERT_TRUE(photo.Load());
  auto chosen = [&](const ROroTile& tile, double metresPerPixel) {
    const ROroTransform view(chart.GetTileRect(0, 0), FScale(metresPerPixel), -1);
    // No device context is given: the choice rests on the view's scale.
    const ROroContext context(nullptr, &view);
    return tile.SelectImage(context);
  };
  // The images have 1562.5 and 3125 metres per pixel, so 1000 is nearer to the first. The tie
  // below is at 2343.75, 781.25 from either.
  EXPECT_EQ(chosen(track, 1000), track.GetImage(0));
  EXPECT_EQ(chosen(track, (kTileMetres / 64 + kTileMetres / 32) / 2), track.GetImage(1));  // a tie: the later
  // The finer image of bits is never drawn, however close.
  EXPECT_EQ(chosen(photo, kTileMetres / 128 + 1), photo.GetImage(1));
  EXPECT_EQ(chosen(photo, kTileMetres / 16), photo.GetImage(2));
}

TEST_F(TileDrawing, AFileRemovedAfterLoadingFailsOnceAndIsSkipped) {
  const std::vector<BYTE> bytes = JpegTile(64, 64, 200, 60, 30);
  ASSERT_FALSE(bytes.empty()) << "cjpeg made nothing: tools/install-deps installs it";
  const std::string path = Write("track", bytes);
  ROroTile grid(&chart, 0, 0, "");
  ASSERT_TRUE(grid.Load());
  // Loading has succeeded by now, so the failure can only come from the drawing, which opens the
  // file again for the pixels.
  std::filesystem::remove(path);
  graphics_testing::ColourDC target(64, 64, RGB(255, 255, 255));
  DrawTile(grid, target, kTileMetres / 64);
  FTileImage* image = grid.GetTrackTile()->GetImage(0);
  EXPECT_EQ(image->GetPiece(0)->GetLoadState(), FDIBitmap::kOpenFailed);
  // The failure of a piece is passed up to its image, and there it stops later attempts.
  EXPECT_EQ(image->GetLoadState(), FDIBitmap::kOpenFailed);
  // Empties the recorded boxes, so that the last check sees only what the second drawing raises.
  TakeBoxes();
  WriteBytes(path, bytes);  // back again, but the image is not tried again this run
  DrawTile(grid, target, kTileMetres / 64);
  // Neither drawing touched the target: all 4096 pixels are still white.
  EXPECT_EQ(target.image.Count(RGB(255, 255, 255)), 64 * 64);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TileDrawing, ACellWithoutFilesDrawsNothing) {
  ROroTile grid(&chart, 0, 0, "");
  // A cell with no files still counts as loaded; the missing track tile shows as a null pointer.
  ASSERT_TRUE(grid.Load());
  EXPECT_EQ(grid.GetTrackTile(), nullptr);
  graphics_testing::ColourDC target(64, 64, RGB(255, 255, 255));
  DrawTile(grid, target, kTileMetres / 64);
  EXPECT_EQ(target.image.Count(RGB(255, 255, 255)), 64 * 64);
}

TEST_F(TileDrawing, LoadingTheTilesSendsProgressToTheMainWindow) {
  platform::testing::MainWindowStandIn main(&app);
  FChartTileManager& tiles = *chart.GetTileManager();
  tiles.BuildTiles("");
  tiles.LoadTiles("");
  // The range goes by message number, and the checks below rely on WM_PROGRESS_BEGIN lying inside
  // it.
  const auto messages = main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_END);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].message, WM_PROGRESS_BEGIN);
  EXPECT_EQ(messages[0].wParam, WPARAM{kIdsLoadingMapTiles});
  EXPECT_EQ(messages[0].lParam, 1);
  EXPECT_EQ(messages[1].message, WM_PROGRESS_STEP);
  EXPECT_EQ(messages[2].message, WM_PROGRESS_END);
  // Sent messages are handled before LoadTiles goes on, so the steps arrive in order with the
  // work.
  for (const auto& message : messages) EXPECT_FALSE(message.posted);
}

}  // namespace
