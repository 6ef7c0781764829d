// Blocks reserved ahead of appending: the appends take them in turn, the chain holds only the
// blocks filled, the records are those appended, and what was not filled goes on release.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing/temporary_folder.h"
#include "storage/test_record_tables.h"

namespace {

using platform::testing::TemporaryFolder;

LONG TagAt(const FRecordBlock& block, int i) {
  LONG tag = 0;
  std::memcpy(&tag, block.AddressRecord(i), 4);
  return tag;
}

TEST(RecordTableReserveTest, AppendsFillTheReservedBlocksAndTheRestIsReleased) {
  StartedApplication started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  const LONG slots = table.GetSlots();
  ASSERT_GT(slots, 1);
  // Two records first: the reservation counts the room left in the last block.
  for (LONG tag = 1; tag <= 2; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.LoadRecord(&record));
  }
  table.ReserveRecords(3 * slots);
  EXPECT_EQ(table.GetReservedBlockCount(), 3);
  table.ReserveRecords(slots);  // already room
  EXPECT_EQ(table.GetReservedBlockCount(), 3);
  const LONG total = 2 * slots + 5;
  for (LONG tag = 3; tag <= total; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.LoadRecord(&record)) << tag;
  }
  ASSERT_EQ(table.GetBlockCount(), 3);
  EXPECT_EQ(table.GetReservedBlockCount(), 1);
  EXPECT_EQ(table.CountRecords(), total);
  LONG expected = 1;
  for (int b = 0; b < table.GetBlockCount(); ++b) {
    const FRecordBlock* block = table.GetBlockAt(b);
    for (int i = 0; i < block->GetCount(); ++i) EXPECT_EQ(TagAt(*block, i), expected++);
  }
  CTableCursor cursor(&table, 0);
  ASSERT_TRUE(cursor.MoveToRecord(total));
  table.ReleaseReserve();
  EXPECT_EQ(table.GetReservedBlockCount(), 0);
  EXPECT_EQ(table.GetBlockCount(), 3);
  // Past the reservation, appending makes its blocks as before.
  for (LONG tag = total + 1; tag <= 3 * slots + 1; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.LoadRecord(&record)) << tag;
  }
  EXPECT_EQ(table.GetBlockCount(), 4);
}

}  // namespace
