// The compact alpha-image buffer: exact bytes of the worked examples, and damaged buffers
// refused without writing past the pixels.
#include "graphics/alpha_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "storage/block_buffer.h"
#include "storage/test_block_files.h"

namespace {

std::vector<BYTE> Compress(const FAlphaImage& image) {
  FBuffer buffer(image.GetItemBufferLength() + 8);
  EXPECT_EQ(image.CompressTo(&buffer), 1);
  EXPECT_EQ(buffer.GetPosition(), image.GetItemBufferLength());
  return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

std::unique_ptr<FBuffer> Over(const std::vector<BYTE>& bytes) {
  auto buffer = std::make_unique<FBuffer>(static_cast<int>(bytes.size()));
  std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

FAlphaImage Image(int width, int height, const std::vector<BYTE>& opacities) {
  FAlphaImage image(width, height);
  for (std::size_t i = 0; i < opacities.size(); ++i) {
    image.SetOpacity(static_cast<int>(i) % width, static_cast<int>(i) / width, opacities[i]);
  }
  return image;
}

TEST(AlphaImageBuffer, WorkedExamplesAreWrittenAndReadBackExactly) {
  StartedApplication started;
  const struct {
    FAlphaImage image;
    std::vector<BYTE> bytes;
  } cases[] = {
      {Image(4, 2, {0, 0, 0, 0, 0, 0, 0, 255}),
       {0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 7, 0, 1, 0xFF}},
      {Image(4, 2, {10, 20, 30}), {0x13, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 3, 10, 20, 30, 5, 0}},
      {Image(600, 1, {}), {0x12, 0, 0, 0, 0, 0, 0, 2, 0x58, 2, 1, 0, 0xFF, 0, 0xFF, 0, 0x5A, 0}},
      // Four single pixels: raw (4 bytes) ties with nothing better and is stored raw.
      {Image(2, 2, {1, 2, 3, 4}), {0x10, 0, 0, 0, 0, 0, 0, 1, 2, 0, 2, 0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes = Compress(c.image);
    EXPECT_EQ(bytes, c.bytes);
    FAlphaImage read;
    auto buffer = Over(bytes);
    ASSERT_EQ(read.DecompressFrom(buffer.get()), 1);
    EXPECT_EQ(buffer->GetRemaining(), 0);
    ASSERT_EQ(read.GetWidth(), c.image.GetWidth());
    for (int y = 0; y < read.GetHeight(); ++y) {
      for (int x = 0; x < read.GetWidth(); ++x) EXPECT_EQ(read.GetOpacity(x, y), c.image.GetOpacity(x, y));
    }
  }
  // Groups of single pixels that end in blocks of 1 or 2 still read back.
  for (int singles : {256, 257, 511, 512}) {
    std::vector<BYTE> opacities;
    for (int i = 0; i < singles; ++i) opacities.push_back(static_cast<BYTE>(i % 2 ? 9 : 200));
    const FAlphaImage image = Image(singles, 4, opacities);
    FAlphaImage read;
    auto buffer = Over(Compress(image));
    ASSERT_EQ(read.DecompressFrom(buffer.get()), 1) << singles;
    EXPECT_EQ(read.GetOpacity(singles - 1, 0), opacities.back());
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(AlphaImageBuffer, DamagedBuffersAreRefused) {
  StartedApplication started;
  const struct {
    std::vector<BYTE> bytes;
    const char* site;
  } cases[] = {
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0}, "AlphaImg:DcmprsFrm:E001"},
      {{0x10, 0, 0, 0, 0, 0, 0, 3, 4, 0, 2, 0}, "AlphaImg:DcmprsFrm:E002"},
      {{0x10, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0}, "AlphaImg:DcmprsFrm:E002"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 7, 0}, "AlphaImg:DcmprsFrm:E004"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 9, 0xFF}, "AlphaImg:DcmprsFrm:E005"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 3, 1}, "AlphaImg:DcmprsFrm:E006"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 0}, "AlphaImg:DcmprsFrm:E007"},
      {{0x10, 0, 0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 6, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "AlphaImg:DcmprsFrm:E007"},
      {{0x10, 0, 0, 0, 0, 0, 0, 1, 4, 0, 2, 0, 1, 2, 3}, "AlphaImg:DcmprsFrm:E008"},
  };
  for (const auto& c : cases) {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    FAlphaImage read;
    auto buffer = Over(c.bytes);
    EXPECT_EQ(read.DecompressFrom(buffer.get()), 0) << c.site;
    EXPECT_FALSE(read.HasPixels());
    ASSERT_FALSE(BoxTexts().empty()) << c.site;
    EXPECT_NE(BoxTexts()[0].find(c.site), std::string::npos) << BoxTexts()[0];
  }
  // A red mask: the colour is the kind's low 24 bits.
  FAlphaImage red;
  auto buffer = Over({0x0E, 0, 0, 0, 0xFF, 0, 0, 2, 1, 0, 1, 0, 1, 0x80});
  ASSERT_EQ(red.DecompressFrom(buffer.get()), 1);
  EXPECT_EQ(red.GetColour(), 0x0000FFu);
  // Fewer than 12 bytes of room: nothing written.
  FBuffer small(11);
  EXPECT_EQ(Image(2, 2, {}).CompressTo(&small), 0);
  EXPECT_EQ(small.GetPosition(), 0);
}

}  // namespace
