// Changes of record tables that the file refuses part way (a full disk): the file keeps every
// record it held, and the table in memory stays what the file holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/test_files.h"
#include "messages/test_run.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/harness.h"
#include "storage/test_record_tables.h"

namespace {

using platform::testing::FileSizeLimit;
using platform::testing::TemporaryFolder;

std::string KeyOf(const TableShape& shape, LONG n) { return shape.keyOffset < 0 ? std::string() : Key("K", n); }

TEST(RecordTableChangeTest, ChangeThatNeedsANewBlockOnAFullDiskLeavesFileAndTableAsTheyWere) {
  StartedRun started;
  // Records are added in key order, so every block but the last is full.
  struct Case {
    const char* what;
    const TableShape& shape;
    LONG filled;
    bool front;     // one more record, keyed before the others, fills the first block
    LONG moveFrom;  // 0: an insert; otherwise the record whose key changes
    const char* key;
    LONG room;      // bytes the disk still takes
    std::vector<int> blocks;
  };
  const std::vector<Case> cases = {
      {"a full last block gives its last record away", kDates, 58, false, 0, "A", 0, {58}},
      {"a full last block of fixes", kFixes, 170, false, 0, "", 100, {170}},
      {"a full block before the last splits into halves", kNames, 75, true, 0, "A", 4000, {74, 2}},
      {"a renamed record moves into a full block", kNames, 75, true, 76, "A", 0, {74, 2}},
  };
  // Alike while the table keeps its file open between changes: the failed change lets it go, so
  // another table opens the file, and each change is in the file before the next.
  for (const bool keep : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (keep ? ", the file kept open" : ""));
    TemporaryFolder folder;
    TestTable table(c.shape, folder.Path());
    ASSERT_TRUE(table.CreateNewFile());
    std::optional<FRecordTable::KeepFileOpen> kept;
    if (keep) kept.emplace(&table);
    for (LONG n = 1; n <= c.filled; ++n) {
      TestRecord record(c.shape, n, KeyOf(c.shape, n));
      ASSERT_TRUE(table.AddRecord(&record, 0));
    }
    if (c.front) {
      TestRecord record(c.shape, 0, KeyOf(c.shape, 0));
      ASSERT_TRUE(table.AddRecord(&record, 0));
    }
    const LONG count = c.filled + (c.front ? 1 : 0);
    ASSERT_EQ(table.BlockCounts(), c.blocks);
    const std::vector<LONG> tags = table.Tags();
    const std::string path = table.GetPathName().GetString();
    const std::string before = ReadAll(path);
    const auto change = [&]() -> bool {
      TestRecord record(c.shape, 999, c.key);
      if (!c.moveFrom) return table.AddRecord(&record, 0) != 0;
      return table.GoToRecord(c.moveFrom) && table.UpdateRecord(&record) != 0;
    };

    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    {
      FileSizeLimit full(before.size() + static_cast<std::uint64_t>(c.room));
      EXPECT_FALSE(change());
    }
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts()[0].substr(0, 29), "E0312  Error writing to file.");
    EXPECT_EQ(table.GetLastResult(), FRecordTable::kResultFailed);
    EXPECT_EQ(table.Tags(), tags);
    EXPECT_EQ(table.BlockCounts(), c.blocks);
    EXPECT_EQ(table.GetCursor()->GetCount(), count);
    if (c.moveFrom) {
      EXPECT_EQ(table.GetCursor()->GetRecordNumber(), c.moveFrom);
    }
    // What fitted of the new block lies past the end, unreferenced.
    EXPECT_TRUE(ReadAll(path).compare(0, before.size(), before) == 0);
    TestTable reopened(c.shape, folder.Path());
    ASSERT_TRUE(reopened.LoadFromFile());
    EXPECT_EQ(reopened.Tags(), tags);

    // With room on the disk the same change is written whole.
    ASSERT_TRUE(change());
    EXPECT_EQ(table.CountRecords(), c.moveFrom ? count : count + 1);
    kept.reset();
    TestTable changed(c.shape, folder.Path());
    ASSERT_TRUE(changed.LoadFromFile());
    EXPECT_EQ(changed.Tags(), table.Tags());
    EXPECT_EQ(changed.BlockCounts(), table.BlockCounts());
  }
}

TEST(RecordTableChangeTest, WriteOfLoadedRecordsOnAFullDiskKeepsThemAndTheirBlocksToWriteAgain) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  ASSERT_TRUE(table.LoadTagged(400));
  // The middle block emptied: the write drops it from the chain.
  FRecordBlock* middle = table.GetBlockAt(1);
  while (middle->GetCount() > 0) ASSERT_TRUE(middle->RemoveRecordAt(middle->GetFirstRecord()));
  const std::vector<LONG> tags = table.Tags();
  const std::string path = table.GetPathName().GetString();
  const std::string before = ReadAll(path);
  {
    FBlockedFile file(&table);
    ASSERT_TRUE(file.OpenWithHeader());
    // Room for one of the three blocks.
    FileSizeLimit full(before.size() + 5000);
    EXPECT_FALSE(table.WriteBlocks(&file));
    file.Close();
  }
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{170, 0, 60}));
  EXPECT_EQ(table.Tags(), tags);
  for (int i = 0; i < table.GetBlockCount(); ++i) {
    EXPECT_EQ(table.GetBlockAt(i)->GetPosition(), -1) << i;
    EXPECT_FALSE(table.GetBlockAt(i)->IsWritten()) << i;
  }
  TestTable empty(kFixes, folder.Path());
  ASSERT_TRUE(empty.LoadFromFile());
  EXPECT_EQ(empty.CountRecords(), 0);

  FBlockedFile file(&table);
  ASSERT_TRUE(file.OpenWithHeader());
  ASSERT_TRUE(table.WriteBlocks(&file));
  file.Close();
  TestTable loaded(kFixes, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{170, 60}));
  EXPECT_EQ(loaded.Tags(), tags);
  EXPECT_EQ(loaded.BlockCounts(), table.BlockCounts());
}

}  // namespace
