/*
 * Exercises the size limits at both ends, and the refusal of addresses that are not live blocks.
 */
#include "platform/sys/virtual_memory.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(VirtualMemory, ZeroFilledBlocksUpTo256MiB) {
  auto* block = static_cast<unsigned char*>(VirtualAlloc(nullptr, kMaxVirtualBlock, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], 0);
  // The last byte shows that the full 256 MiB is mapped.
  EXPECT_EQ(block[kMaxVirtualBlock - 1], 0);
  block[12345] = 7;  // read-write
  EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
  // The first release removed the block's entry.
  EXPECT_FALSE(VirtualFree(block, 0, MEM_RELEASE));

  EXPECT_EQ(VirtualAlloc(nullptr, kMaxVirtualBlock + 1, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
  int local = 0;
  EXPECT_FALSE(VirtualFree(&local, 0, MEM_RELEASE));
}
