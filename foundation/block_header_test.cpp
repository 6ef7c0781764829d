/*
 * Checks the link's stored bytes and its storage position, first through a real file and then
 * through buffers. The file test runs as one sequence in which later steps rely on what earlier
 * ones left in the file and in the link objects.
 */
#include "foundation/block_header.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/test_files.h"

namespace {

using platform::testing::TemporaryFolder;

TEST(BlockHeader, StoredAsTwoLittleEndianWordsWhereverItWasLastWritten) {
  TemporaryFolder folder;
  const std::string path = folder.File("links.bin");
  FFile file(path.c_str());
  ASSERT_TRUE(file.Create());
  // Three 8-byte slots of zeros: the link goes into the middle one, and its later target, 16, is
  // the last.
  ASSERT_TRUE(file.Write(std::string(24, '\0').data(), 24));

  FBlockHeader32 link(0x12345678, 20);
  EXPECT_EQ(link.GetStoragePosition(), -1);
  // Nothing has been stored yet, so there is no place to rewrite.
  EXPECT_FALSE(link.Rewrite(&file));
  ASSERT_TRUE(link.WriteAt(&file, 8));
  EXPECT_EQ(link.GetStoragePosition(), 8);
  link.SetTarget(16, 8);
  ASSERT_TRUE(link.Rewrite(&file));

  FBlockHeader32 read;
  ASSERT_TRUE(read.ReadAt(&file, 8));
  EXPECT_EQ(read.GetTarget(), 16);
  EXPECT_EQ(read.GetLength(), 8);
  EXPECT_EQ(read.GetStoragePosition(), 8);

  // A failed access leaves the link without a storage position.
  EXPECT_FALSE(read.ReadAt(&file, -1));
  // The failed read clears only the storage position; target 16 survives, and ReadTarget below
  // needs it.
  EXPECT_EQ(read.GetStoragePosition(), -1);
  EXPECT_FALSE(read.ReadAt(nullptr, 8));
  EXPECT_FALSE(FBlockHeader32(1, 1).WriteAt(&file, -1));

  // The link at the target: here the 8 zero bytes at 16.
  const FBlockHeader32 next = read.ReadTarget(&file);
  EXPECT_EQ(next.GetTarget(), 0);
  EXPECT_EQ(next.GetStoragePosition(), 16);
  const FBlockHeader32 none = FBlockHeader32().ReadTarget(&file);
  EXPECT_TRUE(none.PointsNowhere());
  EXPECT_EQ(none.GetLength(), 0);
  EXPECT_EQ(none.GetStoragePosition(), -1);
  file.Close();
  // Checks the file itself: Rewrite replaced the first values in place at offset 8.
  EXPECT_EQ(ReadAll(path).substr(8, 8), std::string("\x10\0\0\0\x08\0\0\0", 8));
}

TEST(BlockHeader, ThroughABuffer) {
  FBuffer buffer(24);
  buffer.Advance(4);
  ASSERT_TRUE(FBlockHeader32(-1, 0).WriteToBuffer(buffer, FALSE));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.GetData()) + 4, 8), std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8));
  ASSERT_TRUE(FBlockHeader32(7, 9).WriteToBuffer(buffer, TRUE));
  // Still 4 + 8 from the earlier write; writing at the start does not move the position.
  EXPECT_EQ(buffer.GetPosition(), 12);

  FBuffer in(16);
  std::memcpy(in.GetData(), buffer.GetData(), 16);
  FBlockHeader32 link;
  ASSERT_TRUE(link.ReadFromBuffer(in));
  EXPECT_EQ(link.GetTarget(), 7);
  EXPECT_EQ(link.GetLength(), 9);
  EXPECT_EQ(link.GetStoragePosition(), -1);  // the buffer was never read from a file
  FBuffer tooShort(4);
  EXPECT_FALSE(link.ReadFromBuffer(tooShort));

  FBlockHeader32 target;
  target.SetFromBuffer(in);
  EXPECT_EQ(target.GetTarget(), -1);
  // The length is the buffer's whole size, not the 8 bytes read from it.
  EXPECT_EQ(target.GetLength(), 16);
}

}  // namespace
