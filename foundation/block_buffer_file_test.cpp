/*
 * Runs the buffer's file operations on small files in a temporary folder, laid out so that each
 * offset can be worked out by hand. A test lets the buffer read, write or replace a block, then
 * looks at the buffer's offset and size, the link, or the raw bytes of the closed file. Refusals
 * are checked through the message boxes the started run collects, numbered in the order they
 * appear, so an added failing call shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/file.h"
#include "foundation/file_type_ids.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"

namespace {

using platform::testing::TemporaryFolder;

// at() throws when there is no such box, so a missing message fails the test.
std::string BoxText(int i) { return messages_testing::RunBoxes().at(static_cast<std::size_t>(i)).text; }

TEST(BlockBufferFile, ReadsFillTheWholeDataAreaAndRememberWhere) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "data.bin", "0123456789abcdef");
  FFile file(path.c_str());
  ASSERT_TRUE(file.OpenForReading());

  FBuffer buffer(4, &file);
  ASSERT_TRUE(buffer.ReadFromFileAt(nullptr, 6));
  EXPECT_EQ(buffer.GetFileOffset(), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.GetData()), 4), "6789");
  // The read at 6 left the file at 10, and this one goes on from there to 14.
  ASSERT_TRUE(buffer.ReadFromFile());
  EXPECT_EQ(buffer.GetFileOffset(), 10);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.GetData()), 4), "abcd");
  EXPECT_FALSE(buffer.ReadFromFile());  // 2 bytes left: a short read
  // The short read made box 0; the two refusals further down are therefore boxes 1 and 2.
  EXPECT_EQ(messages_testing::RunBoxes().size(), 1u);

  // A link read from a buffer knows where in the file it lies.
  FBuffer linked(8, &file);
  // The digits in the file make no meaningful link; what counts is that the link's place is the
  // buffer's offset of 4 plus its position of 0.
  ASSERT_TRUE(linked.ReadFromFileAt(nullptr, 4));
  FBlockHeader32 link;
  ASSERT_TRUE(link.ReadFromBuffer(linked));
  EXPECT_EQ(link.GetStoragePosition(), 4);

  FBuffer noFile(4);
  EXPECT_FALSE(noFile.ReadFromFileAt(nullptr, 0));
  EXPECT_NE(BoxText(1).find("'FBuf:Read2:E001'"), std::string::npos) << BoxText(1);
  FBuffer noData(0, &file);
  EXPECT_FALSE(noData.ReadFromFile());
  EXPECT_NE(BoxText(2).find("'FBuf:Read1:E002'"), std::string::npos) << BoxText(2);
}

TEST(BlockBufferFile, WritesAtTheEndTrimmedToWhatWasWritten) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string path = folder.File("out.bin");
  FFile file(path.c_str());
  ASSERT_TRUE(file.Create());
  ASSERT_TRUE(file.Write("head", 4));
  // Going back to the start shows that the write itself moves to the end: its offset must be 4,
  // not 0.
  ASSERT_EQ(file.SeekToBegin(), 0);

  FBuffer buffer(64, &file);
  buffer.WriteInt(7);
  ASSERT_TRUE(buffer.WriteToFile(nullptr, TRUE, TRUE));
  EXPECT_EQ(buffer.GetFileOffset(), 4);
  EXPECT_EQ(buffer.GetSize(), 4);
  // The change is made directly in the data, without moving the position, and WriteBack puts the 4
  // bytes at offset 4 again.
  buffer.GetData()[0] = 9;
  ASSERT_TRUE(buffer.WriteBack());

  FBuffer empty(8, &file);
  // With the position at 0 the trim leaves a size of 0.
  EXPECT_FALSE(empty.WriteToFile(nullptr, TRUE, TRUE));
  EXPECT_NE(BoxText(0).find("'FBuf:Wri1:E001'"), std::string::npos);
  FBuffer unplaced(8, &file);
  EXPECT_FALSE(unplaced.WriteBack());

  // An output buffer: what stands before the position goes out, and the buffer empties.
  FBuffer output(8, &file);
  EXPECT_FALSE(output.FlushTo());
  output.WriteBytes("xy", 2);
  // 4 bytes of "head" and the 4 of the integer; FlushTo writes at the file's position, so the test
  // has to move there.
  ASSERT_EQ(file.SeekToEnd(), 8);
  EXPECT_TRUE(output.FlushTo());
  EXPECT_EQ(output.GetPosition(), 0);
  EXPECT_EQ(output.GetData()[0], 0);
  file.Close();
  // The length of 10 is given because the expected bytes hold zeros, at which a plain literal
  // would end.
  EXPECT_EQ(ReadAll(path), std::string("head\x09\0\0\0xy", 10));
}

class ReplaceTest : public ::testing::Test {
 protected:
  // A file of the header, the anchor at 8 pointing at a 24-byte block at 16, which links on
  // to a block at 40.
  void SetUp() override {
    // 8 bytes of header, 8 of anchor, a block of 8 + 16 and a last link of 8 make 48 bytes, so a
    // block added at the end starts at 48.
    path = WriteBytes(folder, "chain.bin",
                      std::string(8, 'H') + Le32({16, 24}) + Le32({40, 8}) + std::string(16, 'o') + Le32({-1, 0}));
    file = std::make_unique<FFile>(path.c_str());
    ASSERT_TRUE(file->OpenForUpdate());
    // Reading the anchor from the file gives it its storage position, without which Replace
    // refuses it.
    ASSERT_TRUE(anchor.ReadAt(file.get(), 8));
  }

  StartedRun started;
  TemporaryFolder folder;
  std::string path;
  std::unique_ptr<FFile> file;
  FBlockHeader32 anchor;
};

TEST_F(ReplaceTest, ALongerBlockMovesToTheEndAndIsRelinked) {
  FBuffer block(34, file.get());
  // Leaves room for the link to the next block, which Replace fills in. The 26 bytes after it
  // bring the block to 34, more than the 24 available.
  block.Advance(8);
  block.WriteFill('n', 26);
  ASSERT_TRUE(block.Replace(anchor));
  EXPECT_EQ(anchor.GetTarget(), 48);
  EXPECT_EQ(anchor.GetLength(), 34);
  file->Close();
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(bytes.substr(8, 8), Le32({48, 34}));
  EXPECT_EQ(bytes.substr(16, 24), Le32({40, 8}) + std::string(16, 'o'));  // the old block stays
  EXPECT_EQ(bytes.substr(48, 8), Le32({40, 8}));                           // the chain goes on
  EXPECT_EQ(bytes.substr(56), std::string(26, 'n'));
}

TEST_F(ReplaceTest, ABlockThatFitsIsRewrittenInPlace) {
  FBuffer block(20, file.get());
  block.Advance(8);
  block.WriteFill('s', 12);
  ASSERT_TRUE(block.Replace(anchor));
  EXPECT_EQ(anchor.GetTarget(), 16);
  EXPECT_EQ(anchor.GetLength(), 20);
  file->Close();
  const std::string bytes = ReadAll(path);
  // The file does not grow. The new block ends at 36, and the old one's last 4 bytes remain behind
  // it, outside the link's new length.
  EXPECT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes.substr(8, 8), Le32({16, 20}));
  EXPECT_EQ(bytes.substr(16, 20), Le32({40, 8}) + std::string(12, 's'));
}

TEST_F(ReplaceTest, ALinkThatWasNeverReadIsRefused) {
  FBuffer block(20, file.get());
  block.Advance(8);
  // A link made from numbers has a target and a length but no place of its own to be rewritten at.
  FBlockHeader32 unplaced(16, 24);
  EXPECT_FALSE(block.Replace(unplaced));
  EXPECT_NE(BoxText(0).find("'FBuf:Repl:E001'"), std::string::npos);
  FBuffer unwritten(20, file.get());
  // Nothing was written to this buffer, so its position of 0 stops the call before the anchor is
  // looked at.
  EXPECT_FALSE(unwritten.Replace(anchor));
}

TEST_F(ReplaceTest, LoadingABlockChecksItsLinkFirst) {
  FBuffer block(0, file.get());
  ASSERT_TRUE(block.LoadBlock(anchor, FALSE));
  EXPECT_EQ(block.GetSize(), 24);
  EXPECT_EQ(block.GetFileOffset(), 16);

  // A length of 0 is refused quietly, without a message box.
  EXPECT_FALSE(block.LoadBlock(FBlockHeader32(16, 0), FALSE));
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
  // Past the end of the file: corrupt data, and nothing allocated for it.
  EXPECT_FALSE(block.LoadBlock(FBlockHeader32(40, 0x7FFFFFF0), FALSE));
  ASSERT_EQ(messages_testing::RunBoxes().size(), 1u);
  EXPECT_NE(BoxText(0).find("E0507"), std::string::npos);
  EXPECT_NE(BoxText(0).find("'FBuf:LoadBlck:E001"), std::string::npos);
  // The report of corrupt data also closes the file, so this check has to come last.
  EXPECT_FALSE(file->IsOpen());
}

TEST(BlockBufferFile, LoadBlockStepsOverLinkAndDescriptor) {
  StartedRun started;
  TemporaryFolder folder;
  AnchoredFile file(folder.File("f.lyr"), kFileTypeMapLayer);
  ASSERT_TRUE(file.CreateWithAnchors());
  ASSERT_TRUE(PutBlock(file, 2, 101, "track", "PAYLOAD!"));
  const FBlockHeader32 link = file.FindBlockAt(2, FBlockDescriptor(101, "track"));
  ASSERT_FALSE(link.PointsNowhere());
  FBuffer block(0, &file);
  ASSERT_TRUE(block.LoadBlock(link, TRUE));
  // LoadBlock has passed the link and the descriptor, whose string is padded, and exactly the 8
  // bytes of "PAYLOAD!" are left.
  EXPECT_EQ(block.GetRemaining(), 8);
  EXPECT_EQ(block.TextFrom(block.GetPosition()), "PAYLOAD!");
}

}  // namespace
