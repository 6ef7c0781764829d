// Text records: the image follows only when the record's length leaves bytes for it, and an
// image that cannot be read is dropped.
#include <gtest/gtest.h>

#include "foundation/little_endian.h"
#include "graphics/alpha_image.h"
#include "map/test_drawing_document.h"

namespace {

std::vector<BYTE> CompactImage() {
  FAlphaImage image(4, 2);
  image.SetOpacity(3, 1, 255);
  FBuffer buffer(64);
  EXPECT_EQ(image.CompressTo(&buffer), 1);
  return BytesOf(buffer);
}

TEST(TextCommand, AnImageFollowsOnlyWhenTheLengthLeavesRoomForIt) {
  DrawingApplication started;
  const std::vector<BYTE> plain = TextRecord({{5, 6}, {7, 8}}, {"EGLL"}, {}, 0);
  auto buffer = BufferOf(plain);
  const FTextCommand text(nullptr, buffer.get());
  EXPECT_EQ(text.GetImage(), nullptr);
  EXPECT_EQ(text.GetOwnLines().GetHead(), "EGLL");
  EXPECT_EQ(text.GetPlacementPoints().GetCount(), 2);
  EXPECT_EQ(text.GetScale().GetDivisor(), 1u);
  EXPECT_EQ(text.GetScale().GetDividend(), 5u);
  EXPECT_EQ(text.GetAlignment().GetLow(), 0x0002FFFFu);
  EXPECT_EQ(text.RecordLength(), static_cast<int>(plain.size()));
  EXPECT_EQ(RecordOf(text), plain);
  EXPECT_TRUE(BoxTexts().empty());
  // A copy at another scale differs from the record read in the scale alone.
  std::vector<BYTE> rescaled = plain;
  PutLe32(rescaled.data() + 12, 2048);
  EXPECT_EQ(RecordOf(FTextCommand(text, FScale(2048, 1))), rescaled);

  // One byte more in the length: an image is expected, and none is there.
  auto expecting = BufferOf(TextRecord({{5, 6}}, {"EGLL"}, {}, 1));
  const FTextCommand missing(nullptr, expecting.get());
  EXPECT_EQ(missing.GetImage(), nullptr);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts()[0].find("AlphaImg:DcmprsFrm:E001"), std::string::npos);

  const std::vector<BYTE> image = CompactImage();
  const std::vector<BYTE> withImage = TextRecord({{5, 6}}, {"ATZ"}, image, 0);
  auto imageBuffer = BufferOf(withImage);
  const FTextCommand pictured(nullptr, imageBuffer.get());
  ASSERT_NE(pictured.GetImage(), nullptr);
  EXPECT_EQ(pictured.GetImage()->GetOpacity(3, 1), 255);
  EXPECT_EQ(RecordOf(pictured), withImage);
  // A copy has no image: its record is shorter by the image's length.
  auto copy = std::unique_ptr<FCommand>(pictured.Clone());
  EXPECT_EQ(copy->RecordLength(), pictured.RecordLength() - static_cast<int>(image.size()));
}

TEST(TextCommand, AnImageThatFailsToReadOrOverrunsTheRecordIsDropped) {
  DrawingApplication started;
  std::vector<BYTE> image = CompactImage();
  image[4] = 0;
  image[7] = 0x03;  // both payload kinds
  const std::vector<BYTE> badKind = TextRecord({{5, 6}}, {"ATZ"}, image, 0);
  auto buffer = BufferOf(badKind);
  const FTextCommand text(nullptr, buffer.get());
  EXPECT_EQ(text.GetImage(), nullptr);
  EXPECT_EQ(text.GetOwnLines().GetHead(), "ATZ");
  EXPECT_EQ(buffer->GetPosition(), static_cast<int>(badKind.size()));

  // The record ends inside the image; the bytes after it belong to the next record.
  platform::testing::ResetHarness();
  started.app.ClearLastErrorSite();
  std::vector<BYTE> overrun = TextRecord({{5, 6}}, {"ATZ"}, CompactImage(), -2);
  const std::vector<BYTE> next = RecordOf(FLinetoCommand(FGridPoint(1, 1), 0));
  overrun.insert(overrun.end(), next.begin(), next.end());
  auto overrunBuffer = BufferOf(overrun);
  const FTextCommand cut(nullptr, overrunBuffer.get());
  EXPECT_EQ(cut.GetImage(), nullptr);
  EXPECT_EQ(overrunBuffer->GetPosition(), static_cast<int>(overrun.size() - next.size() - 2));
  EXPECT_FALSE(BoxTexts().empty());
}

}  // namespace
