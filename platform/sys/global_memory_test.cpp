/*
 * Takes one movable block through its life in order, from allocation through nested locks to calls
 * on its handle after the free, so each expectation rests on the lock count or state that the
 * calls above it left.
 */
#include "platform/sys/global_memory.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(GlobalMemory, BlocksAreZeroFilledLockedByCountAndFreedOnce) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 16u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_NE(static_cast<void*>(bytes), block);  // a handle is not the bytes
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], 0);
  bytes[15] = 7;
  EXPECT_EQ(GlobalLock(block), bytes);  // never moves
  EXPECT_TRUE(GlobalUnlock(block));     // one lock left
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));  // not locked
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);  // already gone
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // A request for zero bytes still gives a handle, and that handle needs its own free.
  HGLOBAL empty = GlobalAlloc(GHND, 0);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(GlobalFree(empty), nullptr);
}

}  // namespace
