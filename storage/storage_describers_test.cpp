/*
 * Pins the exact text of the describers, since a changed field order, bracket or number format
 * would alter what messages show. Tables and records are built by test helpers, a stream file is
 * loaded from a temporary folder, and a cursor is used as constructed. Null pointers are tried for
 * each of the types.
 */
#include "storage/storage_describers.h"

#include <gtest/gtest.h>

#include "foundation/test_files.h"
#include "messages/test_run.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/testing/temporary_folder.h"
#include "storage/stream_file.h"
#include "storage/table_cursor.h"
#include "storage/test_record_tables.h"

using platform::testing::TemporaryFolder;

TEST(StorageDescribers, TablesBlocksAndRecords) {
  StartedRun started;
  TemporaryFolder dir;
  EXPECT_EQ(StrDescribeRecordTable(nullptr), "<null>");
  EXPECT_EQ(StrDescribeRecordBlock(nullptr), "<null>");
  EXPECT_EQ(StrDescribeRecord(nullptr), "<null>");

  TestTable table(kNames, dir.Path(), "turnpoints");
  // The container's id (the file type) and file name, the record length, no records yet.
  EXPECT_EQ(StrDescribeRecordTable(&table), "<[10] 'turnpoints.wpt' [110] [0]>");
  TestRecord first(kNames, 1, "ALPHA");
  TestRecord second(kNames, 2, "BRAVO");
  ASSERT_TRUE(table.LoadRecord(&first));
  ASSERT_TRUE(table.LoadRecord(&second));
  EXPECT_EQ(StrDescribeRecordTableFields(table), "<[10] 'turnpoints.wpt' [110] [2]>");
  // Both records must lie in one block, or the count of 2 expected below would not hold.
  ASSERT_EQ(table.GetBlockCount(), 1);
  const FRecordBlock& block = *table.GetBlockAt(0);
  // The high key is taken from the block itself, so this checks the layout and not which key the
  // block holds.
  EXPECT_EQ(StrDescribeRecordBlock(&block), "<[2] " + StrTraceText(block.GetHighKey()) + ">");

  TestRecord record(kNames, 3, "LAKE");
  // 300 is 256 + 32 + 12, which is 12C in hexadecimal, padded to eight digits.
  record.SetRecordNumber(300);
  record.SetSequenceMessage(10367);
  EXPECT_EQ(StrDescribeRecord(&record), "<[x0000012C] 'LAKE' [10367]>");
  // A plain record has no key.
  EXPECT_EQ(StrDescribeRecordFields(FRecord(7)), "<[x00000007] '' [0]>");
}

TEST(StorageDescribers, StreamFilesShowTheirReadPosition) {
  FTestRun app;
  TemporaryFolder dir;
  EXPECT_EQ(StrDescribeStreamFile(nullptr), "<null>");
  FStreamFile stream(WriteBytes(dir, "Sites.CUP", "abc def\n").c_str());
  ASSERT_TRUE(stream.LoadFile());
  // The buffer's address differs from run to run, so the expected text is built from it after
  // loading.
  const CString buffer = StrTracePointer(stream.GetContentStart());
  EXPECT_EQ(StrDescribeStreamFile(&stream), "<'Sites.CUP' " + buffer + " [7] [0]>");
  // Taking three characters moves the cursor and so the last field from 0 to 3; address and length
  // stay.
  stream.TakeSpan("abc");
  EXPECT_EQ(StrDescribeStreamFileFields(stream), "<'Sites.CUP' " + buffer + " [7] [3]>");
}

TEST(StorageDescribers, TableCursors) {
  const CTableCursor cursor;
  EXPECT_EQ(StrDescribeTableCursor(&cursor), "<[null] [null] [0] [0]>");
  EXPECT_EQ(StrDescribeTableCursor(nullptr), "<null>");
}
