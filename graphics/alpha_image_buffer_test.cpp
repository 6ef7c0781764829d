// The compact alpha-image buffer: exact bytes of the worked examples, and damaged buffers
// refused without writing past the pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "foundation/block_buffer.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/alpha_image.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "platform/testing/harness.h"

namespace {

using graphics_testing::GdiPlusApplication;
using graphics_testing::PixelOf;
using graphics_testing::ShownSites;
using MaskBytes = std::vector<BYTE>;

MaskBytes CompactBytes(const FAlphaImage& image) {
  FBuffer buffer(image.GetItemBufferLength() + 8);
  EXPECT_EQ(image.CompressTo(&buffer), 1);
  EXPECT_EQ(buffer.GetPosition(), image.GetItemBufferLength());
  return MaskBytes(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

std::unique_ptr<FBuffer> BufferOver(const MaskBytes& bytes) {
  auto buffer = std::make_unique<FBuffer>(static_cast<int>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

std::unique_ptr<FAlphaImage> MaskOf(int width, int height, const MaskBytes& opacities) {
  auto image = std::make_unique<FAlphaImage>(width, height);
  for (std::size_t i = 0; i < opacities.size(); ++i) {
    image->SetOpacity(static_cast<int>(i) % width, static_cast<int>(i) / width, opacities[i]);
  }
  return image;
}

// The same size and every pixel's ARGB word the same.
void ExpectSamePixels(const FAlphaImage& read, const FAlphaImage& written) {
  ASSERT_EQ(read.GetSize(), written.GetSize());
  for (int y = 0; y < read.GetHeight(); ++y) {
    for (int x = 0; x < read.GetWidth(); ++x) ASSERT_EQ(PixelOf(read, x, y), PixelOf(written, x, y)) << x << "," << y;
  }
}

class AlphaImageBuffer : public ::testing::Test {
 protected:
  void Fresh() {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
  }
  GdiPlusApplication started;
};

TEST_F(AlphaImageBuffer, WorkedExamplesAreWrittenAndReadBackExactly) {
  const struct {
    std::unique_ptr<FAlphaImage> image;
    MaskBytes bytes;
  } cases[] = {
      {MaskOf(4, 2, {0, 0, 0, 0, 0, 0, 0, 255}), {0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 7, 0, 1, 0xFF}},
      {MaskOf(4, 2, {10, 20, 30}), {0x13, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 3, 10, 20, 30, 5, 0}},
      // Runs continue across row ends and never exceed 255.
      {MaskOf(600, 1, {}), {0x12, 0, 0, 0, 0, 0, 0, 2, 0x58, 2, 1, 0, 0xFF, 0, 0xFF, 0, 0x5A, 0}},
      {MaskOf(300, 2, {}), {0x12, 0, 0, 0, 0, 0, 0, 2, 0x2C, 1, 2, 0, 0xFF, 0, 0xFF, 0, 0x5A, 0}},
      // Four single pixels: the runs' 4 + 2 bytes lose to the raw 4 bytes.
      {MaskOf(2, 2, {1, 2, 3, 4}), {0x10, 0, 0, 0, 0, 0, 0, 1, 2, 0, 2, 0, 1, 2, 3, 4}},
      // Two runs of 2 bytes each tie with the raw 4 bytes: stored raw.
      {MaskOf(2, 2, {9, 9, 0, 0}), {0x10, 0, 0, 0, 0, 0, 0, 1, 2, 0, 2, 0, 9, 9, 0, 0}},
      // Three singles are one literal block (5 bytes), two are two runs (4 bytes).
      {MaskOf(5, 2, {1, 2, 3}), {0x13, 0, 0, 0, 0, 0, 0, 2, 5, 0, 2, 0, 0, 3, 1, 2, 3, 7, 0}},
      {MaskOf(5, 2, {1, 2}), {0x12, 0, 0, 0, 0, 0, 0, 2, 5, 0, 2, 0, 1, 1, 1, 2, 8, 0}},
  };
  for (const auto& c : cases) {
    const MaskBytes bytes = CompactBytes(*c.image);
    EXPECT_EQ(bytes, c.bytes);
    FAlphaImage read;
    auto buffer = BufferOver(bytes);
    ASSERT_EQ(read.DecompressFrom(buffer.get()), 1);
    EXPECT_EQ(buffer->GetRemaining(), 0);
    ExpectSamePixels(read, *c.image);
  }
  EXPECT_EQ(MaskOf(2, 2, {9, 9, 0, 0})->GetItemBufferLength(), 2 * 2 + 12);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(AlphaImageBuffer, LongGroupsOfSinglePixelsEndInShortBlocksThatReadBack) {
  // 256 = 255 + 1, 257 = 255 + 2, 511 = 2 x 255 + 1, 512 = 2 x 255 + 2.
  for (int singles : {256, 257, 511, 512}) {
    MaskBytes opacities;
    for (int i = 0; i < singles; ++i) opacities.push_back(static_cast<BYTE>(i % 2 ? 9 : 200));
    const auto image = MaskOf(singles, 4, opacities);
    const MaskBytes bytes = CompactBytes(*image);
    // The last block: 0, its length, its bytes; then the transparent rows.
    const int last = singles % 255;
    const std::size_t at = 12 + static_cast<std::size_t>(singles / 255) * 257;
    ASSERT_GT(bytes.size(), at + 1) << singles;
    EXPECT_EQ(bytes[at], 0) << singles;
    EXPECT_EQ(bytes[at + 1], last) << singles;
    FAlphaImage read;
    auto buffer = BufferOver(bytes);
    ASSERT_EQ(read.DecompressFrom(buffer.get()), 1) << singles;
    ExpectSamePixels(read, *image);
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(AlphaImageBuffer, DamagedBuffersAreRefusedWithoutAnImage) {
  const struct {
    MaskBytes bytes;
    const char* site;
  } cases[] = {
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0}, "AlphaImg:DcmprsFrm:E001"},
      {{0x10, 0, 0, 0, 0, 0, 0, 3, 4, 0, 2, 0}, "AlphaImg:DcmprsFrm:E002"},
      {{0x10, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0}, "AlphaImg:DcmprsFrm:E002"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 7, 0}, "AlphaImg:DcmprsFrm:E004"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 9, 0xFF}, "AlphaImg:DcmprsFrm:E005"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 3, 1}, "AlphaImg:DcmprsFrm:E006"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 0}, "AlphaImg:DcmprsFrm:E007"},
      // A literal block of 9 with 2 pixels left: refused before any of it is read.
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 6, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "AlphaImg:DcmprsFrm:E007"},
      {{0x10, 0, 0, 0, 0, 0, 0, 1, 4, 0, 2, 0, 1, 2, 3}, "AlphaImg:DcmprsFrm:E008"},
      // A side of 0: no bitmap can be made of it.
      {{0x0C, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0, 7, 0}, "Bmpp:Cstr:E001"},
      {{0x0C, 0, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 7, 0}, "Bmpp:Cstr:E001"},
  };
  for (const auto& c : cases) {
    Fresh();
    FAlphaImage read;
    auto buffer = BufferOver(c.bytes);
    EXPECT_EQ(read.DecompressFrom(buffer.get()), 0) << c.site;
    EXPECT_FALSE(read.HasPixels()) << c.site;
    const auto sites = ShownSites();
    ASSERT_EQ(sites.size(), 1u) << c.site;
    EXPECT_NE(sites[0].find(c.site), std::string::npos) << sites[0];
  }
  // With a side of 0 nothing after the header is taken.
  Fresh();
  FAlphaImage empty;
  auto buffer = BufferOver({0x0C, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0, 7, 0});
  EXPECT_EQ(empty.DecompressFrom(buffer.get()), 0);
  EXPECT_EQ(buffer->GetPosition(), 12);
}

TEST_F(AlphaImageBuffer, TheKindsColourIsEveryPixelsColour) {
  FAlphaImage red;
  auto buffer = BufferOver({0x0E, 0, 0, 0, 0xFF, 0, 0, 2, 2, 0, 1, 0, 1, 0x80, 1, 0});
  ASSERT_EQ(red.DecompressFrom(buffer.get()), 1);
  EXPECT_EQ(PixelOf(red, 0, 0), 0x80FF0000u);
  EXPECT_EQ(PixelOf(red, 1, 0), 0x00FF0000u);
  // The reader ignores bits 26 to 31.
  FAlphaImage marked;
  auto markedBuffer = BufferOver({0x0D, 0, 0, 0, 0, 0xFF, 0, 0xFD, 1, 0, 1, 0, 0x40});
  ASSERT_EQ(marked.DecompressFrom(markedBuffer.get()), 1);
  EXPECT_EQ(PixelOf(marked, 0, 0), 0x4000FF00u);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(AlphaImageBuffer, WhatCannotBeStoredIsNotWritten) {
  // Fewer than 12 bytes of room: nothing written.
  FBuffer small(11);
  EXPECT_EQ(MaskOf(2, 2, {})->CompressTo(&small), 0);
  EXPECT_EQ(small.GetPosition(), 0);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("AlphaImg:CmprsTo:E002"), std::string::npos);
  // A side beyond 16 bits: no length, and the writer refuses.
  Fresh();
  FAlphaImage wide(65536, 1);
  ASSERT_TRUE(wide.HasPixels());
  EXPECT_EQ(wide.GetItemBufferLength(), 0);
  FBuffer room(70000);
  EXPECT_EQ(wide.CompressTo(&room), 0);
  EXPECT_EQ(room.GetPosition(), 0);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("AlphaImg:CmprsTo:E004"), std::string::npos);
  // Without a bitmap: nothing, silently.
  Fresh();
  EXPECT_EQ(FAlphaImage().GetItemBufferLength(), 0);
  EXPECT_EQ(FAlphaImage().CompressTo(&room), 0);
  // A bitmap that cannot be locked is reported at the length and at the writer.
  const auto image = MaskOf(3, 3, {});
  GBitmapData held;
  ASSERT_EQ(image->GetBitmap()->LockBits(GRect(FRect(0, 0, 3, 3)), ImageLockModeRead, PixelFormat32bppARGB, &held), Ok);
  EXPECT_EQ(image->GetItemBufferLength(), 0);
  EXPECT_EQ(image->CompressTo(&room), 0);
  EXPECT_EQ(room.GetPosition(), 0);
  image->GetBitmap()->UnlockBits(&held);
  const auto sites = ShownSites();
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_NE(sites[0].find("AlphaImg:GetBufLen:E001A"), std::string::npos);
  EXPECT_NE(sites[1].find("AlphaImg:CmprsTo:E001A"), std::string::npos);
}

TEST_F(AlphaImageBuffer, GeneratedMasksRoundTripAndMutatedBuffersNeverOverrun) {
  std::mt19937 random(26);
  for (int round = 0; round < 40; ++round) {
    const int width = 1 + static_cast<int>(random() % 40);
    const int height = 1 + static_cast<int>(random() % 6);
    MaskBytes opacities(static_cast<std::size_t>(width * height));
    // Mostly long runs with scattered singles, like an anti-aliased label.
    BYTE value = 0;
    for (BYTE& o : opacities) {
      if (random() % 4 == 0) value = static_cast<BYTE>(random() % 3 == 0 ? 0 : random());
      o = value;
    }
    const auto image = MaskOf(width, height, opacities);
    const MaskBytes bytes = CompactBytes(*image);
    FAlphaImage read;
    auto buffer = BufferOver(bytes);
    ASSERT_EQ(read.DecompressFrom(buffer.get()), 1);
    ExpectSamePixels(read, *image);
    EXPECT_EQ(CompactBytes(read), bytes);
    // Damaged copies: read or refused, never past the buffer or the pixels (ASan watches).
    for (int m = 0; m < 10; ++m) {
      MaskBytes damaged = bytes;
      const int flips = 1 + static_cast<int>(random() % 3);
      for (int f = 0; f < flips; ++f) damaged[random() % damaged.size()] = static_cast<BYTE>(random());
      if (random() % 3 == 0) damaged.resize(random() % damaged.size());
      Fresh();
      FAlphaImage any;
      auto mutated = BufferOver(damaged);
      const int result = any.DecompressFrom(mutated.get());
      EXPECT_EQ(any.HasPixels(), result == 1);
      EXPECT_LE(mutated->GetPosition(), static_cast<int>(damaged.size()));
    }
  }
}

}  // namespace
