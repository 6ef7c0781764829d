/*
 * Exercises the private heap calls from a caller's side. A heap given a maximum refuses what
 * exceeds it and regains room after a free, while a maximum of zero lets the heap grow. The walk
 * test then ties both kinds to the sizes reported for their single region. Each test creates and
 * destroys its own heaps, so no byte counts carry over.
 */
#include "platform/sys/private_heap.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;

namespace {

bool AllZero(const void* block, SIZE_T size) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (SIZE_T i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

}  // namespace

TEST(PrivateHeap, FixedHeapRefusesPastItsBudgetAndFreeingMakesRoom) {
  HANDLE heap = HeapCreate(0, 16384, 16384);
  ASSERT_NE(heap, nullptr);
  void* a = HeapAlloc(heap, HEAP_ZERO_MEMORY, 8192);
  void* b = HeapAlloc(heap, HEAP_ZERO_MEMORY, 8192);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(AllZero(a, 8192));
  EXPECT_EQ(HeapAlloc(heap, 0, 1), nullptr);  // the budget is spent
  // The largest SIZE_T would wrap round if anything were added to it, so this size must be refused
  // on its own account.
  EXPECT_EQ(HeapAlloc(heap, 0, SIZE_T(-1)), nullptr);
  EXPECT_EQ(HeapSize(heap, 0, a), 8192u);
  // Dirties the block so that the zero check on c has something to catch if this memory is handed
  // out again.
  std::memset(a, 0xAB, 8192);
  EXPECT_TRUE(HeapFree(heap, 0, a));
  EXPECT_FALSE(HeapFree(heap, 0, a));  // not the heap's any more
  void* c = HeapAlloc(heap, 0, 4096);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(AllZero(c, 4096));  // zero-filled even without the flag
  // b still holds 8192 bytes and c adds 4096; the freed a no longer counts.
  EXPECT_EQ(HeapBytesInUse(heap), 12288u);
  EXPECT_TRUE(HeapDestroy(heap));
}

TEST(PrivateHeap, GrowableHeapAndDestroyAll) {
  HANDLE heap = HeapCreate(0, 0, 0);
  std::vector<void*> blocks;
  for (int i = 0; i < 100; ++i) blocks.push_back(HeapAlloc(heap, HEAP_ZERO_MEMORY, 100000));
  for (void* b : blocks) ASSERT_NE(b, nullptr);
  // 100 blocks of 100000 bytes, counted as requested without any overhead.
  EXPECT_EQ(HeapBytesInUse(heap), 10000000u);
  EXPECT_TRUE(HeapDestroy(heap));  // every block goes with it
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_EQ(HeapAlloc(heap, 0, 1), nullptr);
  EXPECT_EQ(HeapBytesInUse(heap), 0u);
}

TEST(PrivateHeap, WalkReportsOneRegion) {
  struct {
    SIZE_T maximum;
    DWORD committed, uncommitted, size;
  } cases[] = {
      {1 << 20, 4096, (1 << 20) - 4096, 1 << 20},
      {0, 4096, 0, 4096},
  };
  for (auto c : cases) {
    HANDLE heap = HeapCreate(0, c.maximum, c.maximum);
    HeapAlloc(heap, 0, 4096);
    PROCESS_HEAP_ENTRY entry;
    int regions = 0, others = 0;
    while (HeapWalk(heap, &entry)) {
      if (!(entry.wFlags & PROCESS_HEAP_REGION)) {
        ++others;
        continue;
      }
      ++regions;
      EXPECT_EQ(entry.Region.dwCommittedSize, c.committed);
      EXPECT_EQ(entry.Region.dwUnCommittedSize, c.uncommitted);
      EXPECT_EQ(entry.cbData, c.size);
    }
    EXPECT_EQ(regions, 1);
    EXPECT_EQ(others, 0);
    HeapDestroy(heap);
  }
}
