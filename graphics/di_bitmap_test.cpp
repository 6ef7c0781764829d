// Device-independent bitmaps: sizes from headers, blocks in the heap read from real files,
// copies of GDI bitmaps, and drawing that is upright, cut in proportion and never reads a block
// that disagrees with its header.
#include "graphics/di_bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/heap.h"
#include "graphics/bitmap.h"
#include "graphics/colour_table.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "graphics/test_application.h"
#include "platform/gdi/dib_test_support.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "platform/testing/temporary_folder.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;
using platform::gdi::testing::HeaderOf;
using platform::gdi::testing::MakeDibBlock;
using platform::testing::TemporaryFolder;

// The targets are filled with kBack, so the tests can count it to see how much a drawing left
// alone.
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(90, 80, 70);
constexpr COLORREF kWhite = RGB(255, 255, 255);

using Picture = std::vector<std::vector<COLORREF>>;

BITMAPINFOHEADER Header(LONG width, LONG height, WORD bits, DWORD compression, DWORD image, DWORD used = 0,
                        DWORD size = 40) {
  return BITMAPINFOHEADER{size, width, height, 1, bits, compression, image, 0, 0, used, 0};
}

// A growable heap for the DIBs of one test.
struct TestHeap {
  // Tests declare the heap ahead of their DIBs, which then go first and can still free their
  // blocks in it.
  TestHeap() { heap.Create(FALSE); }
  FHeap heap{"dib"};
};

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the file is next opened; an existing file is replaced.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file's bytes holding the block at the offset, after that many bytes of something else.
std::vector<BYTE> BlockAt(const std::vector<BYTE>& block, LONG offset) {
  // Filler other than zero, so that a read at the wrong offset brings bytes which no longer match
  // the block.
  std::vector<BYTE> bytes(static_cast<std::size_t>(offset), 0xA5);
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

std::string StoreBlock(const TemporaryFolder& folder, const std::string& name, const std::vector<BYTE>& block,
                       LONG offset) {
  const std::string path = folder.File(name);
  WriteFile(path, BlockAt(block, offset));
  return path;
}

// A DIB whose block is read from a file, as chart tiles keep theirs.
std::unique_ptr<FDIBitmap> FileDib(FHeap& heap, const std::string& path, std::vector<BYTE> block, LONG offset) {
  // HeaderOf gives a reference into the block, which ends with this function; that will do, as
  // SetHeader copies the record. Nothing is read from the file until the first lock.
  auto dib = std::make_unique<FDIBitmap>(&heap, 7, &HeaderOf(block));
  dib->SetFileName(path.c_str());
  dib->SetOffset(offset);
  return dib;
}

TEST(DIBitmap, HeadersGiveColourCountsAndDataSizes) {
  PaletteApplication started;
  struct Case {
    BITMAPINFOHEADER header;
    DWORD colours;
    DWORD dataSize;
  };
  // The data size is biSizeImage + biSize + 4 × colours: with biClrUsed 17 that is 1000 + 40 + 68
  // = 1108, and without it an 8-bit table adds 4 × 256 = 1024.
  const Case cases[] = {
      {Header(10, 10, 8, BI_RGB, 1000), 256, 1000 + 40 + 1024},
      {Header(10, 10, 8, BI_RGB, 1000, 17), 17, 1000 + 40 + 68},
      {Header(10, 10, 16, BI_BITFIELDS, 1000), 3, 1000 + 40 + 12},
      {Header(10, 10, 16, BI_RGB, 1000), 0, 1000 + 40},
      {Header(10, 10, 32, BI_BITFIELDS, 1000), 3, 1000 + 40 + 12},
      {Header(10, 10, 24, BI_RGB, 1000), 0, 1040},
      {Header(10, 10, 4, BI_RGB, 1000), 16, 1000 + 40 + 64},
      {Header(10, 10, 1, BI_RGB, 1000), 2, 1000 + 40 + 8},
      // A short header ignores biClrUsed.
      {Header(10, 10, 8, BI_RGB, 1000, 17, 12), 256, 1000 + 12 + 1024},
      // JPEG data is the image alone; no image size, no block.
      {Header(10, 10, 0, BI_JPEG, 5000, 9), 9, 5000},
      {Header(10, 10, 8, BI_RGB, 0), 256, 0},
  };
  TestHeap heap;
  for (const Case& c : cases) {
    FDIBitmap dib(&heap.heap, 0, &c.header);
    EXPECT_EQ(dib.GetColourCount(), c.colours) << c.header.biBitCount << " " << c.header.biClrUsed;
    EXPECT_EQ(dib.GetDataSize(), c.dataSize) << c.header.biBitCount << " " << c.header.biClrUsed;
  }
  // A biSizeImage of 0 is no error in itself: the last case passes without a report and fails only
  // once a block is asked for.
  EXPECT_TRUE(ShownSites().empty());
  // A table that would wrap 32 bits is refused as corrupt data, not taken as a small block.
  const BITMAPINFOHEADER wrapping = Header(10, 10, 8, BI_RGB, 0x100, 0x40000000);
  FDIBitmap dib(&heap.heap, 0, &wrapping);
  EXPECT_EQ(dib.GetDataSize(), 0u);
  // biSizeImage alone just equals kLargestBlock; the 40 bytes of header carry it past.
  const BITMAPINFOHEADER huge = Header(10, 10, 24, BI_RGB, 0x10000000);
  dib.SetHeader(&huge);
  EXPECT_EQ(dib.GetDataSize(), 0u);
  // Both refusals come from one site and are expected as a single entry, which is why later tests
  // call ClearLastErrorSite between their rounds.
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0507 DIB:SetHdr:E001"});
}

TEST(DIBitmap, AttachingNeedsAHeapAndADataSize) {
  PaletteApplication started;
  TestHeap heap;
  const BITMAPINFOHEADER jpeg = Header(100, 50, 0, BI_JPEG, 3000);
  FDIBitmap dib(&heap.heap, 3, &jpeg);
  BYTE* block = dib.AttachBuffer();
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(dib.IsLocked());
  // The unlocked block stays in the heap for now, so the lock below finds it again and LoadData,
  // which has no file name here, isn't needed.
  dib.Unlock();
  EXPECT_FALSE(dib.IsLocked());
  // JPEG data has no table and no rows to point at.
  EXPECT_EQ(dib.LockBitmap(), block);
  EXPECT_EQ(dib.GetColourTable(), nullptr);
  EXPECT_EQ(dib.GetBits(), nullptr);
  dib.Unlock();

  const BITMAPINFOHEADER empty = Header(100, 50, 24, BI_RGB, 0);
  FDIBitmap none(&heap.heap, 0, &empty);
  EXPECT_EQ(none.AttachBuffer(), nullptr);
  EXPECT_EQ(none.GetLoadState(), FDIBitmap::kAttachFailed);
  FDIBitmap homeless(nullptr, 0, &jpeg);
  EXPECT_EQ(homeless.AttachBuffer(), nullptr);
  // Without a heap LockBitmap goes straight to LoadData, which gives up for want of a file name
  // before it would attach anything; so only the lock's own failure is reported.
  EXPECT_EQ(homeless.LockBitmap(), nullptr);
  EXPECT_EQ(ShownSites(),
            (std::vector<std::string>{"E0501 DIB:AttchBuf:E002", "E0501 DIB:AttchBuf:E001", "E0506 DIB:LockBmp:E001"}));
}

TEST(DIBitmap, BlocksAreReadFromTheirFileAndReadAgainOnceDiscarded) {
  PaletteApplication started;
  TestHeap heap;
  TemporaryFolder folder;
  // Each row of three 24-bit pixels is 9 bytes padded to 12, so the block is 40 + 2 × 12 = 64
  // bytes.
  std::vector<BYTE> block = MakeDibBlock({{kRed, kGreen, kBlue}, {kGrey, kWhite, kRed}}, 24);
  const std::string path = StoreBlock(folder, "tiles.til", block, 100);
  auto dib = FileDib(heap.heap, path, block, 100);

  BYTE* locked = dib->LockBitmap();
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(std::vector<BYTE>(locked, locked + block.size()), block);
  EXPECT_EQ(dib->GetBits(), locked + 40);
  EXPECT_EQ(dib->GetColourTable(), locked + 40);
  EXPECT_EQ(dib->GetAlignedWidth(), 4);
  EXPECT_EQ(dib->GetLoadState(), FDIBitmap::kLoadOk);
  dib->Unlock();
  EXPECT_EQ(dib->GetBits(), nullptr);
  EXPECT_EQ(dib->GetAlignedWidth(), 0);

  // The heap drops the unlocked block; the next lock reads the file again, as it now stands.
  ASSERT_GT(heap.heap.ReleaseBuffer(dib->GetElement()), 0u);
  // Byte 40 is the first of the bottom row: the blue of kGrey, 70 or 0x46. Changing it in the file
  // proves that the second lock reads the file and doesn't find the old block.
  block[40] = 0x77;
  StoreBlock(folder, "tiles.til", block, 100);
  locked = dib->LockBitmap();
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked[40], 0x77);
  dib->Unlock();

  // Without a file name a discarded block is lost.
  const BITMAPINFOHEADER header = HeaderOf(block);
  FDIBitmap orphan(&heap.heap, 0, &header);
  // AttachBuffer locks the block, and the heap may drop it only once it is unlocked, so Unlock has
  // to come before ReleaseBuffer.
  ASSERT_NE(orphan.AttachBuffer(), nullptr);
  orphan.Unlock();
  heap.heap.ReleaseBuffer(orphan.GetElement());
  EXPECT_EQ(orphan.LockBitmap(), nullptr);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0506 DIB:LockBmp:E001"});
}

TEST(DIBitmap, AFileThatFailsIsNotTriedAgainWhenDrawing) {
  PaletteApplication started;
  TestHeap heap;
  TemporaryFolder folder;
  const std::vector<BYTE> block = MakeDibBlock({{kRed, kGreen}}, 24);
  ColourDC target(8, 8, kBack);
  struct Case {
    const char* name;
    std::string path;
    int state;
  };
  // The row is cut, not the header: the file ends 3 bytes before the 48 that ReadAt is asked for,
  // so it opens well but fails to read.
  std::vector<BYTE> shortBlock(block.begin(), block.end() - 3);
  const Case cases[] = {{"missing", folder.File("missing.til"), FDIBitmap::kOpenFailed},
                        {"short", StoreBlock(folder, "short.til", shortBlock, 20), FDIBitmap::kReadFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dib = FileDib(heap.heap, c.path, block, 20);
    EXPECT_EQ(dib->LockBitmap(), nullptr);
    EXPECT_EQ(dib->GetLoadState(), c.state);
    // Neither failure leaves a block: the missing file fails before one is attached, and a failed
    // read frees it.
    EXPECT_EQ(dib->GetElement(), nullptr);
    // These counts are taken before Draw, which returns 0 on the remembered load state without
    // opening the file, so they must not move.
    const auto shown = ShownSites().size();
    const LONG used = heap.heap.GetUsedCount();
    EXPECT_EQ(dib->Draw(target.dc, FRect(0, 0, 2, 1), FRect(0, 0, 2, 1)), 0);
    EXPECT_EQ(dib->GetElement(), nullptr);
    EXPECT_EQ(heap.heap.GetUsedCount(), used);
    EXPECT_EQ(ShownSites().size(), shown);
  }
  EXPECT_EQ(target.image.Count(kBack), 64);
}

TEST(DIBitmap, ExtractingABitmapGivesABlockThatAnotherReaderReadsAlike) {
  PaletteApplication started;
  TestHeap heap;
  TemporaryFolder folder;
  ColourDC screen;
  FBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(screen.dc, FRect(0, 0, 5, 3)));
  const Picture picture{
      {kRed, kGreen, kBlue, kGrey, kWhite}, {kWhite, kBack, kRed, kRed, kGreen}, {kBlue, kBlue, kGrey, kBack, kRed}};
  {
    // The inner scope ends the painter before ExtractBitmap runs, since GetDIBits wants a bitmap
    // that isn't selected into a context.
    FBitmapDC painter(&bitmap, FRect());
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) painter.SetPixel(x, y, picture[y][x]);
    }
  }
  FDIBitmap dib(&heap.heap, 0, nullptr);
  EXPECT_EQ(dib.ExtractBitmap(nullptr), 0);
  ASSERT_EQ(dib.ExtractBitmap(&bitmap), 1);
  EXPECT_TRUE(dib.IsLocked());
  EXPECT_EQ(dib.GetFormatText(), "5x3x24");
  // Five 24-bit pixels take 15 bytes, padded to 16, for each of 3 rows.
  EXPECT_EQ(dib.GetDataSize(), 40u + 16 * 3);
  ASSERT_NE(dib.GetBits(), nullptr);
  // ExtractBitmap leaves its block locked, so the pointer is good; with no colour table the block
  // starts 40 bytes before the rows.
  const BYTE* block = dib.GetBits() - 40;
  std::vector<BYTE> bytes(block, block + dib.GetDataSize());
  EXPECT_EQ(HeaderOf(bytes).biSize, 40u);
  EXPECT_EQ(HeaderOf(bytes).biBitCount, 24);
  EXPECT_EQ(HeaderOf(bytes).biSizeImage, 48u);
  EXPECT_EQ(bytes, MakeDibBlock(picture, 24));

  // With a BMP file header in front, a reader of the file format alone sees the same picture.
  const DWORD fileSize = 14 + dib.GetDataSize();
  // The size needs only its low two bytes: 14 + 88 = 102. The rows begin at 14 + 40 = 54, behind
  // both headers.
  std::vector<BYTE> file{
      'B', 'M', static_cast<BYTE>(fileSize), static_cast<BYTE>(fileSize >> 8), 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  file.insert(file.end(), bytes.begin(), bytes.end());
  const std::string bmp = folder.File("copy.bmp");
  WriteFile(bmp, file);
  const std::string out = folder.File("pixels.txt");
  const std::string command = "python3 " + std::string(SKORVELAN_SOURCE_DIR) + "/graphics/testdata/read_bmp.py " + bmp +
                              " > " + out + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3 could not read the file";
  std::ifstream read(out);
  std::stringstream expected;
  for (const auto& row : picture) {
    for (std::size_t x = 0; x < row.size(); ++x) {
      expected << (x ? " " : "") << int(GetRValue(row[x])) << "," << int(GetGValue(row[x])) << ","
               << int(GetBValue(row[x]));
    }
    expected << "\n";
  }
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), std::istreambuf_iterator<char>()), expected.str());
}

// A DIB holding the block in the heap, locked by its owner as a DIB without a file is.
std::unique_ptr<FDIBitmap> HeldDib(FHeap& heap, std::vector<BYTE> block, const BITMAPINFOHEADER* header = nullptr) {
  // A header given here becomes the DIB's record in place of the block's own, which lets a test
  // make the two disagree.
  auto dib = std::make_unique<FDIBitmap>(&heap, 0, header ? header : &HeaderOf(block));
  BYTE* memory = dib->AttachBuffer();
  // The sizes can differ: with biSize 44 the DIB holds 44 + 24 = 68 bytes for a block of 64, and a
  // smaller data size must not be overrun. The lock stays on, as without a file name a dropped
  // block couldn't be read again.
  if (memory) std::memcpy(memory, block.data(), std::min<std::size_t>(block.size(), dib->GetDataSize()));
  return dib;
}

TEST(DIBitmap, DrawsEachDepthUprightAndStretched) {
  PaletteApplication started;
  TestHeap heap;
  const Picture& picture = platform::gdi::testing::SamplePicture();
  for (const auto& c : platform::gdi::testing::SampleBlocks()) {
    SCOPED_TRACE(c.name);
    auto dib = HeldDib(heap.heap, c.block);
    ColourDC target(12, 8, kBack);
    EXPECT_EQ(dib->Draw(target.dc, FRect(0, 0, 3, 2), FRect(2, 2, 8, 6)), 1);
    // 3 by 2 pixels went into 6 by 4, so each became a square of 2 by 2; hence x / 2 and y / 2.
    // Row 0 of the picture must be on top although the block stores it last.
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) EXPECT_EQ(target.image.At(2 + x, 2 + y), picture[y / 2][x / 2]) << x << "," << y;
    }
    EXPECT_EQ(target.image.Count(kBack), 12 * 8 - 24);
    EXPECT_TRUE(dib->IsLocked());  // still the owner's one lock
  }
}

TEST(DIBitmap, DrawCutsTheSourceToThePictureAndTheDestinationInProportion) {
  PaletteApplication started;
  TestHeap heap;
  // 50 by 100: red above, blue below, the right half green above.
  Picture picture(100, std::vector<COLORREF>(50, kBlue));
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) picture[y][x] = x < 25 ? kRed : kGreen;
  }
  auto dib = HeldDib(heap.heap, MakeDibBlock(picture, 24));
  ColourDC target(200, 200, kBack);
  // 100 source pixels fill 200, so one takes 2. Source columns -10 to -1 lie outside and leave 0
  // to 19 bare; the picture's 50 fill 20 to 119. Red turns green at 20 + 2 × 25 = 70, and row 50,
  // where blue begins, lands on 100.
  EXPECT_EQ(dib->Draw(target.dc, FRect(-10, 0, 90, 100), FRect(0, 0, 200, 200)), 1);
  EXPECT_EQ(target.image.InkBox(kBack).left, 20);
  EXPECT_EQ(target.image.InkBox(kBack).right, 120);
  EXPECT_EQ(target.image.InkBox(kBack).bottom, 200);
  EXPECT_EQ(target.image.At(19, 50), kBack);
  EXPECT_EQ(target.image.At(20, 0), kRed);
  EXPECT_EQ(target.image.At(69, 99), kRed);
  EXPECT_EQ(target.image.At(70, 0), kGreen);
  EXPECT_EQ(target.image.At(119, 99), kGreen);
  EXPECT_EQ(target.image.At(20, 100), kBlue);
  EXPECT_EQ(target.image.At(119, 199), kBlue);
  EXPECT_EQ(target.image.At(120, 50), kBack);

  // Nothing to draw is no failure: empty rectangles and a source wholly outside.
  ColourDC untouched(40, 40, kBack);
  const FRect nothing[][2] = {{FRect(0, 0, 0, 10), FRect(0, 0, 10, 10)},
                              {FRect(0, 0, 10, 10), FRect(5, 5, 5, 9)},
                              {FRect(), FRect(0, 0, 10, 10)},
                              {FRect(60, 0, 80, 10), FRect(0, 0, 40, 40)},
                              {FRect(-30, -30, -1, -1), FRect(0, 0, 40, 40)}};
  // Each pair gives 1, the same as a finished drawing; the first three stop at the empty
  // rectangle, the last two where the source is cut to the picture.
  for (const auto& pair : nothing) EXPECT_EQ(dib->Draw(untouched.dc, pair[0], pair[1]), 1);
  EXPECT_EQ(untouched.image.Count(kBack), 1600);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(DIBitmap, ABlockThatDisagreesWithItsHeaderIsNeverDrawn) {
  PaletteApplication started;
  TestHeap heap;
  const std::vector<BYTE> good = MakeDibBlock({{kRed, kGreen, kBlue}, {kGrey, kWhite, kRed}}, 24);
  using Change = void (*)(BITMAPINFOHEADER & record, BITMAPINFOHEADER & block);
  struct Case {
    const char* name;
    Change change;
  };
  // The first six change the block alone, so its header no longer matches the record. The last two
  // change both alike: a biSize of 44 then fails because only 40 is taken, and 200 rows fail
  // because 200 × 12 bytes don't fit in the 24 after the header.
  const Case cases[] = {
      {"block wider", [](BITMAPINFOHEADER&, BITMAPINFOHEADER& b) { b.biWidth = 300; }},
      {"block taller", [](BITMAPINFOHEADER&, BITMAPINFOHEADER& b) { b.biHeight = 300; }},
      {"block top-down", [](BITMAPINFOHEADER&, BITMAPINFOHEADER& b) { b.biHeight = -2; }},
      {"block of 32 bits", [](BITMAPINFOHEADER&, BITMAPINFOHEADER& b) { b.biBitCount = 32; }},
      {"block compressed", [](BITMAPINFOHEADER&, BITMAPINFOHEADER& b) { b.biCompression = BI_RLE8; }},
      {"block header short", [](BITMAPINFOHEADER&, BITMAPINFOHEADER& b) { b.biSize = 12; }},
      {"record header long", [](BITMAPINFOHEADER& r, BITMAPINFOHEADER& b) { r.biSize = b.biSize = 44; }},
      {"rows past the block", [](BITMAPINFOHEADER& r, BITMAPINFOHEADER& b) { r.biHeight = b.biHeight = 200; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> block = good;
    BITMAPINFOHEADER record = HeaderOf(block);
    c.change(record, HeaderOf(block));
    auto dib = HeldDib(heap.heap, block, &record);
    ColourDC target(10, 10, kBack);
    EXPECT_EQ(dib->Draw(target.dc, FRect(0, 0, 3, 2), FRect(0, 0, 3, 2)), 0);
    EXPECT_EQ(target.image.Count(kBack), 100);
    EXPECT_EQ(ShownSites().back(), "E0507 DIB:DrwStrch:E001");
    // The site is forgotten after each case, so that the same failure is shown again in the next.
    if (FApplication* app = GetApplication()) app->ClearLastErrorSite();
  }
}

TEST(DIBitmap, DrawStretchedFailsWhenTheRowsCannotBeDrawn) {
  PaletteApplication started;
  TestHeap heap;
  // Sound in size, but 16-bit rows without masks are nothing StretchDIBits draws.
  std::vector<BYTE> block(40 + 8, 0);
  // Two 16-bit pixels make a row of 4 bytes, and 8 / 2 = 4, so IsBlockSound agrees and
  // StretchDIBits itself has to refuse.
  HeaderOf(block) = Header(2, 2, 16, BI_RGB, 8);
  auto dib = HeldDib(heap.heap, block);
  ColourDC target(10, 10, kBack);
  EXPECT_EQ(dib->Draw(target.dc, FRect(0, 0, 2, 2), FRect(0, 0, 2, 2)), 0);
  EXPECT_EQ(target.image.Count(kBack), 100);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(DIBitmap, GeneratedCorruptHeadersAndBlocksAreRefusedSafely) {
  PaletteApplication started;
  TestHeap heap;
  TemporaryFolder folder;
  // The fixed seed gives the same rounds on every run, so a failure can be repeated.
  std::mt19937 random(24);
  auto pick = [&](std::initializer_list<std::uint32_t> values) { return *(values.begin() + random() % values.size()); };
  const std::vector<BYTE> good = MakeDibBlock({{kRed, kGreen, kBlue}, {kGrey, kWhite, kRed}}, 24);
  ColourDC target(16, 16, kBack);
  int drawn = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<BYTE> block = good;
    BITMAPINFOHEADER record = HeaderOf(block);
    // Each round spoils a few fields of the record, of the block's own header, or of both.
    for (int change = 0; change < 1 + static_cast<int>(random() % 3); ++change) {
      // HeaderOf refers into the block, so h writes there directly, while the record is a separate
      // copy. The loop makes one to three changes, as its bound is drawn anew before each pass.
      BITMAPINFOHEADER& h = random() % 2 ? record : HeaderOf(block);
      switch (random() % 7) {
        case 0:
          h.biSize = pick({0, 12, 40, 41, 0xFFFFFFFF, static_cast<std::uint32_t>(random())});
          break;
        case 1:
          h.biWidth = static_cast<LONG>(pick({0, 1, 3, 4, 1000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}));
          break;
        case 2:
          h.biHeight = static_cast<LONG>(pick({0, 1, 2, 3, 1000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE}));
          break;
        case 3:
          h.biBitCount = static_cast<WORD>(pick({0, 1, 4, 8, 16, 24, 32, 33, 0xFFFF}));
          break;
        case 4:
          h.biCompression = pick({0, 1, 2, 3, 4, 5, 999, 0xFFFFFFFF});
          break;
        case 5:
          h.biSizeImage = pick({0, 1, 8, 16, 4096, 0x0FFFFFFF, 0xFFFFFFF0, static_cast<std::uint32_t>(random())});
          break;
        default:
          // 4 × 0x40000000 and 4 × 0x3FFFFFFF + 40 both pass 32 bits, so a narrow sum would take a
          // vast table for a small one.
          h.biClrUsed = pick({0, 1, 2, 256, 257, 0x3FFFFFFF, 0x40000000, 0xFFFFFFFF});
          break;
      }
    }
    // Some blocks are cut short in their file as well.
    if (random() % 4 == 0) block.resize(random() % block.size());
    // The block may by now be shorter than a header, or empty, so HeaderOf must not be used on it
    // after the cut.
    const std::string path = folder.File("fuzz.til");
    const std::vector<BYTE> bytes = BlockAt(block, 8);
    platform::testing::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    FDIBitmap dib(&heap.heap, 1, &record);
    dib.SetFileName(path.c_str());
    dib.SetOffset(8);
    // The source reaches one pixel past the picture's left and top, so the cut runs too, on
    // whatever size the record claims.
    const int result = dib.Draw(target.dc, FRect(-1, -1, 3, 2), FRect(0, 0, 8, 6));
    // 1 also stands for nothing to draw, as when the record's width is 0.
    EXPECT_TRUE(result == 0 || result == 1);
    drawn += result;
    dib.GetFormatText();
    const FColourTable table(&dib);
    if (FApplication* app = GetApplication()) app->ClearLastErrorSite();
  }
  EXPECT_GT(drawn, 0);  // the rounds that spoiled nothing that matters still draw
}

TEST(DIBitmap, FormatTextNameAndTrace) {
  messages_testing::LoggedApplication logged;
  struct Case {
    BITMAPINFOHEADER header;
    const char* text;
  };
  // The compression's name follows the numbers without a separator, and for BI_RGB and BI_JPEG it
  // is empty.
  const Case cases[] = {{Header(640, 480, 24, BI_RGB, 0), "640x480x24"},
                        {Header(100, 50, 8, BI_RGB, 0), "100x50x8"},
                        {Header(100, 50, 0, BI_JPEG, 10), "100x50"}};
  for (const Case& c : cases) EXPECT_EQ(FDIBitmap(nullptr, 0, &c.header).GetFormatText(), c.text);

  const BITMAPINFOHEADER header = Header(100, 50, 8, BI_RGB, 5000);
  FDIBitmap dib(nullptr, 0x2A, &header);
  EXPECT_EQ(dib.GetDisplayName(), "DI bitmap");
  EXPECT_EQ(dib.GetName(), "");
  dib.SetFileName("/charts/Alps/Tile_0012.TIL");
  EXPECT_EQ(dib.GetName(), "tile_0012.til");
  EXPECT_EQ(StrDescribeDIBitmap(nullptr), "<null>");
  // The name, the width and height, the load state (none loaded).
  EXPECT_EQ(StrDescribeDIBitmap(&dib), "<'tile_0012.til' (100 50) [0]>");
  EXPECT_EQ(dib.Dump("detail"), "detail");
  const std::vector<std::string> lines = logged.LogLines();
  ASSERT_GE(lines.size(), 5u);
  // Counted from the end, since the log may hold earlier lines. rfind at position 0 finds the text
  // only at the start.
  EXPECT_EQ(lines[lines.size() - 5].rfind("DI bitmap:", 0), 0u) << lines[lines.size() - 5];
  EXPECT_NE(lines[lines.size() - 5].find("(100 50)"), std::string::npos);
  EXPECT_NE(lines[lines.size() - 4].find("'/charts/Alps/Tile_0012.TIL'"), std::string::npos);
  // 40 + 4 × 256 = 1064 is worked from the header; the zero width and the null pointers show that
  // no block is locked.
  EXPECT_NE(lines[lines.size() - 3].find("[1064] [0] [null] [256] [null]"), std::string::npos);
  EXPECT_EQ(lines[lines.size() - 2].rfind("[x0000002A]", 0), 0u) << lines[lines.size() - 2];
  EXPECT_NE(lines.back().find("info header"), std::string::npos);
}

}  // namespace
