/*
 * Exercises the memory block's size limits, address bounds, text reads, copying and stored form.
 * Each test runs with its own FTestRun, and the text of the last message box tells which check
 * refused a call, while a box count of zero shows that an empty block is not reported as an error.
 */
#include "foundation/virtual_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

using foundation_testing::CorruptBox;
using foundation_testing::LastBoxText;
using foundation_testing::Load;
using foundation_testing::LogicBox;
using foundation_testing::Written;

namespace {

class VirtualBlock : public ::testing::Test {
 protected:
  std::size_t Boxes() const { return messages_testing::RunBoxes().size(); }
  FTestRun app;
};

TEST_F(VirtualBlock, SizeLimits) {
  FVirtual block;
  EXPECT_FALSE(block.Allocate(0));
  EXPECT_EQ(block.GetBlock(), nullptr);
  EXPECT_EQ(Boxes(), 0u);

  EXPECT_FALSE(block.Allocate(0x10000001));
  EXPECT_EQ(LastBoxText(), LogicBox("Virt:Allc:E001"));
  EXPECT_EQ(block.GetBlock(), nullptr);

  EXPECT_TRUE(block.Allocate(0x10000000));
  ASSERT_NE(block.GetBlock(), nullptr);
  // The last byte of the largest block: index 0x10000000 - 1, expected to be zero-filled like the
  // rest.
  EXPECT_EQ(block.GetBlock()[0x0FFFFFFF], 0);
  block.Free();
  EXPECT_EQ(block.GetSize(), 0);

  // Row products above the limit are refused however they wrap in 32 bits.
  for (auto [rows, count] : {std::pair<DWORD, DWORD>{0x10000, 0x1001}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x10000, 0x10000}}) {
    // In 32 bits 0x10000 × 0x10000 would wrap to 0 and 0xFFFFFFFF squared to 1, both seemingly
    // small; 0x10000 × 0x1001 is 0x10010000, above the limit without wrapping.
    FVirtual rowBlock(rows, count);
    EXPECT_EQ(rowBlock.GetBlock(), nullptr);
    EXPECT_EQ(rowBlock.GetSize(), 0);
  }
  EXPECT_EQ(LastBoxText(), LogicBox("Virt:Cstr2:E001"));
  FVirtual rows(16, 4);
  EXPECT_EQ(rows.GetSize(), 64);
  EXPECT_NE(rows.GetBlock(), nullptr);
}

TEST_F(VirtualBlock, AddressesAndTexts) {
  FVirtual block(8);
  // The NUL at index 3 ends the first text. No NUL follows the final g, so reads from offset 4
  // must stop at the block's end.
  std::memcpy(block.GetBlock(), "abc\0defg", 8);
  EXPECT_EQ(block.GetAddress(7), block.GetBlock() + 7);
  EXPECT_EQ(block.GetAddress(8), nullptr);
  EXPECT_EQ(block.GetAddress(-1), nullptr);
  EXPECT_EQ(block.GetEnd(), block.GetBlock() + 8);
  EXPECT_TRUE(block.Contains(block.GetBlock() + 7));
  EXPECT_FALSE(block.Contains(block.GetEnd()));

  EXPECT_EQ(block.GetText(0, 10), "abc");
  EXPECT_EQ(block.GetText(0, 2), "ab");
  EXPECT_EQ(block.GetText(4, 10), "defg");  // stops at the end
  EXPECT_EQ(block.GetText(8, 1), "");
  EXPECT_EQ(block.GetText(-1, 3), "");
  EXPECT_EQ(block.GetText(4, 0), "");
  EXPECT_EQ(block.GetTextBetween(block.GetBlock() + 4, block.GetBlock() + 100), "defg");
  EXPECT_EQ(block.GetTextBetween(block.GetBlock() + 5, block.GetBlock() + 5), "");
  EXPECT_EQ(block.GetTextBetween(block.GetEnd(), block.GetEnd() + 1), "");

  FVirtual copy;
  EXPECT_TRUE(copy.CopyFrom(block));
  EXPECT_EQ(std::memcmp(copy.GetBlock(), block.GetBlock(), 8), 0);
  FVirtual empty;
  EXPECT_FALSE(copy.CopyFrom(empty));
}

TEST_F(VirtualBlock, StoredFormRoundTrips) {
  FVirtual block(5);
  std::memcpy(block.GetBlock(), "\x01\x02\x03\x04\x05", 5);
  EXPECT_EQ(block.GetItemBufferLength(), 9);
  FBuffer buffer(9);
  ASSERT_TRUE(block.AssignTo(&buffer, 0));
  // The size 5 comes first as a little-endian 32-bit word, then the data: 4 + 5 = 9 bytes, as
  // GetItemBufferLength answered.
  EXPECT_EQ(Written(buffer), (std::vector<BYTE>{5, 0, 0, 0, 1, 2, 3, 4, 5}));

  FBuffer reading;
  Load(reading, Written(buffer));
  FVirtual back;
  ASSERT_TRUE(back.ExtractFrom(&reading, 257));
  ASSERT_EQ(back.GetSize(), 5);
  EXPECT_EQ(std::memcmp(back.GetBlock(), block.GetBlock(), 5), 0);

  // Too small a buffer for the bytes; a mode that is not a block's.
  FBuffer small(6);
  // Six bytes take the four of the size word but only two of the five data bytes, so the bytes
  // fail and not the size.
  EXPECT_FALSE(block.AssignTo(&small, 0));
  EXPECT_EQ(LastBoxText(), LogicBox("Virt:Assgn:E003"));
  EXPECT_FALSE(block.AssignTo(&buffer, 9));
  EXPECT_EQ(LastBoxText(), LogicBox("Virt:Assgn:E001"));
  EXPECT_FALSE(back.ExtractFrom(&reading, 9));
  EXPECT_EQ(LastBoxText(), LogicBox("Virt:Extr:E001"));
}

TEST_F(VirtualBlock, StoredLengthsAreCheckedBeforeUse) {
  // An empty block is written as length 0 and reads back as an empty block.
  FVirtual empty;
  FBuffer buffer(4);
  ASSERT_TRUE(empty.AssignTo(&buffer, 0));
  FBuffer reading;
  Load(reading, Written(buffer));
  // Starts with 16 bytes, so the read has to release an existing block to end up empty.
  FVirtual back(16);
  EXPECT_TRUE(back.ExtractFrom(&reading, 0));
  EXPECT_EQ(back.GetBlock(), nullptr);
  EXPECT_EQ(back.GetSize(), 0);
  EXPECT_EQ(Boxes(), 0u);

  // 256 MiB claimed with three bytes behind it: refused before anything is allocated.
  Load(reading, {0x00, 0x00, 0x00, 0x10, 1, 2, 3});
  // The first four bytes give 0x10000000, exactly kMaxSize, which Allocate would accept; only the
  // comparison with the three remaining bytes refuses it.
  FVirtual huge;
  EXPECT_FALSE(huge.ExtractFrom(&reading, 0));
  EXPECT_EQ(huge.GetBlock(), nullptr);
  EXPECT_EQ(huge.GetSize(), 0);
  EXPECT_EQ(LastBoxText(), CorruptBox("Virt:Extr:E004"));

  // Two bytes cannot fill the four-byte size word, so this fails one step earlier.
  Load(reading, {0x01, 0x00});
  EXPECT_FALSE(huge.ExtractFrom(&reading, 0));
  EXPECT_EQ(LastBoxText(), CorruptBox("Virt:Extr:E002"));
}

}  // namespace
