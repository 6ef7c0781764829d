// Changes of record tables that span blocks, ended part way by a kill at each of their file
// writes or refused by the disk between two block writes: the file read back holds the table
// before the change or after it, never a mix; and a second writer's change is noticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/test_files.h"
#include "messages/test_run.h"
#include "platform/sys/file.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/harness.h"
#include "storage/test_killed_changes.h"
#include "storage/record_journal.h"
#include "storage/test_record_tables.h"

namespace {

using platform::testing::FileSizeLimit;
using platform::testing::TemporaryFolder;

std::vector<LONG> Range(LONG from, LONG to) {
  std::vector<LONG> tags;
  for (LONG tag = from; tag <= to; ++tag) tags.push_back(tag);
  return tags;
}

std::vector<LONG> Without(std::vector<LONG> tags, LONG tag) {
  std::erase(tags, tag);
  return tags;
}

// A table of the shape with the records tagged 1 to n keyed "K00001" onwards, in its file.
void Fill(TestTable& table, const TableShape& shape, LONG n) {
  ASSERT_TRUE(table.CreateNewFile());
  FRecordTable::ChangeTogether together(&table);
  for (LONG tag = 1; tag <= n; ++tag) {
    TestRecord record(shape, tag, Key("K", tag));
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  ASSERT_TRUE(together.Finish(TRUE));
}

bool HasJournal(const TestTable& table) {
  return std::filesystem::exists(FRecordJournal::PathFor(table.GetPathName()).GetString());
}

// The change on a fresh table of the file, killed at every file-changing call in turn: the
// file read back holds the tags before or after.
void ExpectWholeAtEveryKill(const TableShape& shape, const TemporaryFolder& folder, const std::vector<LONG>& before,
                            const std::vector<LONG>& after, const std::function<bool(TestTable&)>& change) {
  const std::string path = TestTable(shape, folder.Path()).GetPathName().GetString();
  ::ExpectWholeAtEveryKill<std::vector<LONG>>(
      folder.Path(), path, before, after,
      [&] {
        TestTable reopened(shape, folder.Path());
        return reopened.LoadFromFile() ? reopened.Tags() : std::vector<LONG>{-1};
      },
      [&] {
        TestTable table(shape, folder.Path());
        return table.LoadFromFile() && change(table);
      });
}

TEST(RecordJournalTest, MoveAcrossBlocksKilledAtEveryWriteLeavesTheOldTableOrTheNew) {
  StartedRun started;
  for (const TableShape* shape : {&kNames, &kDates}) {
    SCOPED_TRACE(shape->extension);
    TemporaryFolder folder;
    TestTable table(*shape, folder.Path());
    const LONG n = 2 * table.GetSlots() + 10;
    Fill(table, *shape, n);
    ASSERT_GE(table.GetBlockCount(), 3);
    // Record 1 leaves the first block for the last: two blocks rewritten in place.
    std::vector<LONG> moved = Without(Range(1, n), 1);
    moved.push_back(1);
    ExpectWholeAtEveryKill(*shape, folder, Range(1, n), moved, [shape](TestTable& t) {
      TestRecord record(*shape, 1, "K99999");
      return t.GoToRecord(1) && t.UpdateRecord(&record);
    });
  }
}

TEST(RecordJournalTest, ChangesTogetherKilledAtEveryWriteAreAllInTheFileOrNone) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kDates, folder.Path());
  Fill(table, kDates, 100);
  // A merge's shape: new records among the old, a split, and a record removed.
  std::vector<LONG> after;
  for (LONG tag = 1; tag <= 100; ++tag) {
    if (tag != 50) after.push_back(tag);
    if (tag % 20 == 0 && tag <= 60) after.push_back(1000 + tag / 20);
  }
  ExpectWholeAtEveryKill(kDates, folder, Range(1, 100), after, [](TestTable& t) {
    FRecordTable::ChangeTogether together(&t);
    BOOL done = t.DeleteRecord(50);
    for (LONG tag = 1001; tag <= 1003 && done; ++tag) {
      TestRecord record(kDates, tag, Key("K", (tag - 1000) * 20) + "z");
      done = t.AddRecord(&record, 0);
    }
    return together.Finish(done) != 0;
  });
}

TEST(RecordJournalTest, DiskRefusingTheSecondBlockWriteLeavesFileAndTableAsTheyWere) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  const LONG n = 2 * table.GetSlots() + 10;
  Fill(table, kNames, n);
  ASSERT_TRUE(table.DeleteRecord(2));
  const std::vector<LONG> tags = table.Tags();
  const std::string path = table.GetPathName().GetString();
  const std::string before = ReadAll(path);
  // The last record moves to the front: the first block, low in the file, takes it and is
  // written; the last block, beyond the limit, would give it away, and its old bytes no longer
  // fit the journal. The file refuses between the two block writes.
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  {
    FileSizeLimit full(12000);
    TestRecord record(kNames, n, "A");
    ASSERT_TRUE(table.GoToRecord(n - 1));
    EXPECT_FALSE(table.UpdateRecord(&record));
  }
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts()[0].substr(0, 29), "E0312  Error writing to file.");
  EXPECT_EQ(table.Tags(), tags);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(HasJournal(table));
  TestTable reopened(kNames, folder.Path());
  ASSERT_TRUE(reopened.LoadFromFile());
  EXPECT_EQ(reopened.Tags(), tags);

  // Ended without a finish, changes made together go again.
  {
    FRecordTable::ChangeTogether together(&table);
    TestRecord record(kNames, 999, "A");
    ASSERT_TRUE(table.AddRecord(&record, 0));
    ASSERT_TRUE(table.DeleteRecord(5));
  }
  EXPECT_EQ(table.Tags(), tags);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(HasJournal(table));
}

TEST(RecordJournalTest, SecondWriterIsRefusedUntilItReadsTheFileAgain) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable first(kDates, folder.Path());
  Fill(first, kDates, 10);
  TestTable second(kDates, folder.Path());
  ASSERT_TRUE(second.LoadFromFile());
  first.WatchForOtherWriters();
  second.WatchForOtherWriters();

  TestRecord inserted(kDates, 11, "K00011");
  ASSERT_TRUE(first.AddRecord(&inserted, 0));
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  EXPECT_FALSE(second.DeleteRecord(3));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].substr(0, 32), "E0381  File changed elsewhere - ");
  EXPECT_NE(BoxTexts()[0].find(second.GetPathName().GetString()), std::string::npos);
  EXPECT_EQ(second.Tags(), Range(1, 10));
  // Refused again until read again; then the change goes in beside the other's.
  EXPECT_FALSE(second.DeleteRecord(3));
  ASSERT_TRUE(second.LoadFromFile());
  ASSERT_TRUE(second.DeleteRecord(3));
  // The first's own writes never make it refuse; the second's do.
  EXPECT_FALSE(first.DeleteRecord(1));
  TestTable read(kDates, folder.Path());
  ASSERT_TRUE(read.LoadFromFile());
  EXPECT_EQ(read.Tags(), Without(Range(1, 11), 3));

  // A change under way elsewhere holds the journal: refused, and the journal left alone.
  platform::CFile held;
  ASSERT_TRUE(held.Open(FRecordJournal::PathFor(read.GetPathName()),
                        platform::CFile::typeBinary | platform::CFile::shareExclusive | platform::CFile::modeReadWrite |
                            platform::CFile::modeCreate));
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  EXPECT_FALSE(read.DeleteRecord(1));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].substr(0, 33), "E0382  File in use - another prog");
  EXPECT_TRUE(HasJournal(read));
  held.Close();
  ASSERT_TRUE(read.DeleteRecord(1));
  EXPECT_FALSE(HasJournal(read));
}

}  // namespace
