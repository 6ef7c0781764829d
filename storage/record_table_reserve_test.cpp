// Appending at a table's end. Blocks reserved ahead: the appends take them in turn, the chain
// holds only the blocks filled, the records are those appended, and what was not filled goes on
// release. Records given as their stored bytes fill the blocks as record objects do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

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
  StartedRun started;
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

TEST(RecordTableReserveTest, RecordsWrittenIntoSlotsFillTheBlocksAsRecordObjectsDo) {
  StartedRun started;
  TemporaryFolder folder;
  // Keyed by date, so that each block's high key must follow its last record.
  TestTable objects(kDates, folder.Path(), "objects");
  TestTable bytes(kDates, folder.Path(), "bytes");
  const LONG total = 2 * objects.GetSlots() + 3;
  std::vector<BYTE> stored(static_cast<size_t>(kDates.recordLength));
  for (LONG tag = 1; tag <= total; ++tag) {
    char date[16];
    std::snprintf(date, sizeof date, "2026%04ld", static_cast<long>(tag));
    TestRecord record(kDates, tag, date);
    ASSERT_TRUE(objects.LoadRecord(&record));
    record.StoreFixed(stored.data());
    FRecordBlock* block = bytes.AppendRecordSlot();
    ASSERT_EQ(block, bytes.GetLastBlock()) << tag;
    std::memcpy(block->GetLastRecord(), stored.data(), stored.size());
    EXPECT_EQ(TagAt(*block, block->GetCount() - 1), tag);
    // Asked between appends, the high key is the record just appended.
    EXPECT_EQ(block->GetHighKey(), CString(date)) << tag;
  }
  ASSERT_EQ(bytes.GetBlockCount(), 3);
  ASSERT_EQ(bytes.CountRecords(), total);
  for (int b = 0; b < 3; ++b) {
    const FRecordBlock& made = *bytes.GetBlockAt(b);
    const FRecordBlock& loaded = *objects.GetBlockAt(b);
    EXPECT_EQ(made.GetHighKey(), loaded.GetHighKey()) << b;
    ASSERT_EQ(made.GetCount(), loaded.GetCount()) << b;
    EXPECT_EQ(std::memcmp(made.GetBytes(), loaded.GetBytes(), static_cast<size_t>(made.GetByteLength())), 0) << b;
  }
  char last[16];
  std::snprintf(last, sizeof last, "2026%04ld", static_cast<long>(total));
  EXPECT_EQ(bytes.GetLastBlock()->GetHighKey(), CString(last));
  CTableCursor cursor(&bytes, 0);
  EXPECT_TRUE(cursor.MoveToRecord(total));
}

}  // namespace
