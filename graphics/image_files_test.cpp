// Images and files: BMP files another reader reads back, the capture report, JPEG data
// decoded (as chart tiles hand it over, in a zero-padded heap block) and JPEG DIBs drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/heap.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/di_bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image.h"
#include "graphics/image_test_support.h"
#include "graphics/application.h"
#include "platform/gdi/dib.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::FileBytes;
using graphics_testing::GdiPlusApplication;
using graphics_testing::Near;
using graphics_testing::PixelOf;
using graphics_testing::SetPixelOf;
using graphics_testing::ShownSites;

constexpr COLORREF kFileBack = RGB(0, 0, 255);

std::string Fixture(const std::string& name) { return std::string(SKORVELAN_SOURCE_DIR) + "/graphics/testdata/" + name; }

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// The pixels of a BMP file as the independent reader prints them, or empty when it cannot.
std::string ReadByAnotherReader(const std::string& bmp) {
  // The reader's output goes to a file beside the bitmap, since std::system hands back only a
  // status.
  const std::string out = bmp + ".txt";
  const std::string command = "python3 " + Fixture("read_bmp.py") + " " + bmp + " > " + out + " 2>/dev/null";
  // A missing python3 and an unreadable bitmap both end as an empty text, which the caller tests
  // first.
  if (std::system(command.c_str()) != 0) return std::string();
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  return text.str();
}

// The data padded with zeros to whole heap pages, as the heap hands a tile's block over.
std::vector<BYTE> PaddedToPages(std::vector<BYTE> data) {
  // At least one zero is always added: 5000 bytes become 8192, and exactly 4096 become 8192 too.
  data.resize((data.size() / 4096 + 1) * 4096, 0);
  return data;
}

}  // namespace

TEST(ImageFiles, SavedAsABitmapFileThatAnotherReaderReads) {
  graphics_testing::CaptureProgram program;
  ASSERT_TRUE(program.started);
  const auto& folder = program.folder;
  FImage image(3, 2, RGB(10, 20, 30), 255);
  SetPixelOf(image, 0, 0, 0xFFFF0000u);
  SetPixelOf(image, 2, 1, 0x80FFFFFFu);
  // The extension becomes the bitmap type's; the case of the path is kept.
  const std::string path = folder.File("Shot.png");
  ASSERT_EQ(image.SaveAsBMP(path.c_str()), 1);
  const std::string written = folder.File("Shot.bmp");
  ASSERT_TRUE(Exists(written));
  const std::string pixels = ReadByAnotherReader(written);
  ASSERT_FALSE(pixels.empty()) << "python3 could not read the file";
  // Pixels are set as ARGB but printed as red, green, blue, opacity, so 0x80FFFFFF comes back as
  // 255,255,255,128. The top row is printed first.
  EXPECT_EQ(pixels, "255,0,0,255 10,20,30,255 10,20,30,255\n10,20,30,255 10,20,30,255 255,255,255,128\n");
  // An image without bitmap returns 0 before an encoder is looked up, so no file appears and
  // nothing is reported.
  EXPECT_EQ(FImage().SaveAsBMP(folder.File("none.bmp").c_str()), 0);
  EXPECT_FALSE(Exists(folder.File("none.bmp")));
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST(ImageFiles, TheCaptureNamesOnlyAFileItWrote) {
  graphics_testing::CaptureProgram program;
  ASSERT_TRUE(program.started);
  const auto& programFolder = program.folder;

  FImage image(4, 4, RGB(0, 200, 0), 255);
  const CString path = image.Report("Table");
  EXPECT_EQ(path, programFolder.File("Table.bmp").c_str());
  EXPECT_TRUE(Exists(programFolder.File("Table.bmp")));
  // A 14-byte file header, a 40-byte info header and 16 pixels of 4 bytes make 118; rows of 32-bit
  // pixels need no padding.
  EXPECT_EQ(FileBytes(programFolder.File("Table.bmp")).size(), 14u + 40 + 4 * 4 * 4);

  // Nothing written: no path, though the trace line still tells of the attempt.
  FImage empty;
  EXPECT_EQ(empty.ReportImage("Empty"), "");
  EXPECT_FALSE(Exists(programFolder.File("Empty.bmp")));
  std::stringstream log;
  log << std::ifstream(programFolder.File("log.txt")).rdbuf();
  // The search stops at the dash because the timing stamp after it differs from run to run.
  EXPECT_NE(log.str().find("Image Capture: " + programFolder.File("Table.bmp") + " - "), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("Image Capture: " + programFolder.File("Empty.bmp") + " - "), std::string::npos);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST(ImageFiles, JpegDataDecodesAndTheHeapsPaddingIsIgnored) {
  GdiPlusApplication started;
  const std::vector<BYTE> tile = PaddedToPages(FileBytes(Fixture("tile_444.jpg")));
  ASSERT_GT(tile.size(), 4000u);
  // The folder and the capitals let the next check cover both steps of GetName.
  const FImage colour(tile.data(), tile.size(), "/Charts/Tile_444.JPG");
  EXPECT_EQ(colour.GetName(), "tile_444.jpg");
  ASSERT_EQ(colour.GetSize(), FPoint(16, 16));
  // One point inside each quarter of the picture, with a tolerance of 3 because JPEG does not keep
  // colours exactly.
  EXPECT_PRED3(Near, PixelOf(colour, 3, 3), 0xFFFAFAFAu, 3);
  EXPECT_PRED3(Near, PixelOf(colour, 12, 3), 0xFFC8281Eu, 3);
  EXPECT_PRED3(Near, PixelOf(colour, 3, 12), 0xFF1E3CC8u, 3);
  EXPECT_PRED3(Near, PixelOf(colour, 12, 12), 0xFF14963Cu, 3);

  const std::vector<BYTE> grey = FileBytes(Fixture("grey.jpg"));
  const FImage levels(grey.data(), grey.size(), "grey");
  ASSERT_EQ(levels.GetSize(), FPoint(16, 8));
  EXPECT_PRED3(Near, PixelOf(levels, 2, 4), 0xFF282828u, 3);
  EXPECT_PRED3(Near, PixelOf(levels, 13, 4), 0xFFC8C8C8u, 3);
  EXPECT_TRUE(ShownSites().empty());

  // Null data stops the constructor before it allocates anything: the image stays empty and one
  // report is made.
  const FImage none(nullptr, 0, "none");
  EXPECT_EQ(none.GetBitmap(), nullptr);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 Img:Cstr4:E001"});
}

TEST(ImageFiles, AJpegDibDrawsItsSectionWithNearWhiteLeftOut) {
  GdiPlusApplication started;
  FHeap heap("tiles");
  ASSERT_TRUE(heap.Create(FALSE));
  const std::vector<BYTE> jpeg = FileBytes(Fixture("tile_444.jpg"));
  // With BI_JPEG the bit count is 0, as the JPEG data carries its own, and the image size is the
  // length of the compressed data.
  const BITMAPINFOHEADER header{40, 16, 16, 1, 0, BI_JPEG, static_cast<DWORD>(jpeg.size()), 0, 0, 0, 0};
  FDIBitmap dib(&heap, 0, &header);
  dib.SetFileName("/charts/tile_444.jpg");
  BYTE* block = dib.AttachBuffer();
  ASSERT_NE(block, nullptr);
  std::memcpy(block, jpeg.data(), jpeg.size());
  // The bytes are copied in while the buffer is attached, and the lock is given up before the
  // drawing; the IsLocked check below relies on that.
  dib.Unlock();

  ColourDC target(20, 20, kFileBack);
  // The destination is shifted by 2, so target (14, 4) shows roughly source (12, 2), in the same
  // quarter as (12, 3) of the decoding test.
  ASSERT_EQ(dib.Draw(target.dc, FRect(0, 0, 16, 16), FRect(2, 2, 18, 18)), 1);
  // Compared exactly, without a tolerance: a pixel left out must show the untouched background.
  EXPECT_EQ(target.image.At(4, 4), kFileBack);  // near-white, keyed out
  EXPECT_PRED3(Near, target.image.At(14, 4), RGB(200, 40, 30), 3);
  EXPECT_PRED3(Near, target.image.At(4, 14), RGB(30, 60, 200), 3);
  EXPECT_PRED3(Near, target.image.At(14, 14), RGB(20, 150, 60), 3);
  // This point and the next lie just outside the destination, which covers 2 to 17 both ways, so
  // nothing may spill over its edges.
  EXPECT_EQ(target.image.At(1, 1), kFileBack);
  EXPECT_EQ(target.image.At(19, 19), kFileBack);
  // The decoded image lived for the one drawing: the block is no longer locked.
  EXPECT_FALSE(dib.IsLocked());
  EXPECT_TRUE(ShownSites().empty());
}
