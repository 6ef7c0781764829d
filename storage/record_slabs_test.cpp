// The slabs of reserved record blocks: a deleted table's slab goes to the next reservation
// cleared, the smallest kept slab that fits is taken, and what is kept stays within its limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/testing/temporary_folder.h"
#include "storage/record_slabs.h"
#include "storage/test_record_tables.h"

namespace {

using platform::testing::TemporaryFolder;

bool AllZero(const BYTE* bytes, size_t count) {
  return std::all_of(bytes, bytes + count, [](BYTE b) { return b == 0; });
}

TEST(RecordSlabsTest, ATableReservingAfterADeletedOneGetsItsSlabCleared) {
  StartedRun started;
  TemporaryFolder folder;
  FRecordSlabs::FreeKept();
  LONG slots = 0;
  {
    TestTable table(kFixes, folder.Path());
    slots = table.GetSlots();
    table.ReserveRecords(3 * slots);
    for (LONG tag = 1; tag <= 3 * slots; ++tag) {
      TestRecord record(kFixes, tag);
      ASSERT_TRUE(table.LoadRecord(&record));
    }
    EXPECT_EQ(table.GetReservedBlockCount(), 0);
    EXPECT_EQ(FRecordSlabs::GetKeptSize(), 0u);
  }
  const size_t kept = FRecordSlabs::GetKeptSize();
  EXPECT_GT(kept, 0u);
  TestTable table(kFixes, folder.Path(), "second");
  table.ReserveRecords(2 * slots);
  EXPECT_EQ(FRecordSlabs::GetKeptSize(), 0u);  // the kept slab was taken
  TestRecord record(kFixes, 77);
  ASSERT_TRUE(table.LoadRecord(&record));
  ASSERT_EQ(table.GetBlockCount(), 1);
  const FRecordBlock* block = table.GetFirstBlock();
  EXPECT_EQ(FRecordBlockHeader(block->GetBytes()).GetCount(), 1);
  // Past the one record, no byte of the first table's records is left.
  const BYTE* free = block->AddressRecord(1);
  EXPECT_TRUE(AllZero(free, static_cast<size_t>(block->GetBytes() + block->GetByteLength() - free)));
  table.ReleaseReserve();
}

TEST(RecordSlabsTest, TheSmallestFittingSlabIsTakenAndTheKeptOnesStayWithinTheLimits) {
  FRecordSlabs::FreeKept();
  FRecordSlab big = FRecordSlabs::Take(64 * 1024);
  FRecordSlab small = FRecordSlabs::Take(8 * 1024);
  ASSERT_TRUE(big.bytes && small.bytes);
  std::memset(small.bytes, 0xAB, small.size);
  BYTE* const smallBytes = small.bytes;
  FRecordSlabs::Give(big);
  FRecordSlabs::Give(small);
  EXPECT_EQ(FRecordSlabs::GetKeptSize(), 72u * 1024);
  const FRecordSlab taken = FRecordSlabs::Take(4 * 1024);
  EXPECT_EQ(taken.bytes, smallBytes);
  EXPECT_EQ(taken.size, 8u * 1024);
  EXPECT_TRUE(AllZero(taken.bytes, 4 * 1024));
  FRecordSlabs::Give(taken);

  // Only the newest slabs are kept, and one above the whole limit not at all.
  FRecordSlabs::FreeKept();
  std::vector<FRecordSlab> held;
  for (int i = 0; i < FRecordSlabs::kMostKeptSlabs + 3; ++i) held.push_back(FRecordSlabs::Take(1024));
  for (const FRecordSlab& slab : held) FRecordSlabs::Give(slab);
  EXPECT_EQ(FRecordSlabs::GetKeptSize(), FRecordSlabs::kMostKeptSlabs * 1024u);
  FRecordSlabs::Give(FRecordSlabs::Take(FRecordSlabs::kMostKept + 1));
  EXPECT_EQ(FRecordSlabs::GetKeptSize(), FRecordSlabs::kMostKeptSlabs * 1024u);
  FRecordSlabs::FreeKept();
  EXPECT_EQ(FRecordSlabs::GetKeptSize(), 0u);
}

}  // namespace
