// Files the tables write, read back by a reader written from the documented layout alone
// (blocked_file_reader.py), so that a layout or byte-order slip does not hide behind a round trip.
#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/file_definitions.h"
#include "platform/testing/run_tool.h"
#include "storage/test_record_tables.h"

namespace {

using platform::testing::TemporaryFolder;

// The path stands in single quotes because the command goes through as one string; the result
// holds the script's output line by line.
std::vector<std::string> ReadWithPython(const std::string& path) {
  return platform::testing::RunToolLines("python3 " SKORVELAN_SOURCE_DIR "/storage/blocked_file_reader.py '" + path + "'");
}

// Tags(1, 3) gives "1,2,3"; a first above last gives an empty string.
std::string Tags(LONG first, LONG last) {
  std::string tags;
  for (LONG tag = first; tag <= last; ++tag) tags += (tags.empty() ? "" : ",") + std::to_string(tag);
  return tags;
}

// A block of 170 slots of 24 bytes holds 170 records, so the 171st forces a second block. The
// split leaves 169 and 2, together 171, and the tags must still read in order across both blocks.
TEST(BlockedFileReaderTest, FlightWithFormatsAndASplitBlock) {
  StartedRun started;
  started.app.SetDictionary(FormattedFixes::MakeDictionary());
  TemporaryFolder folder;
  FormattedFixes table(folder.Path());
  ASSERT_TRUE(table.CreateWithAnchors());
  for (LONG tag = 1; tag <= 171; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  ASSERT_EQ(table.GetBlockCount(), 2);
  const std::vector<std::string> expected = {
      "header FI " + std::to_string(GetFileDefinitions()->GetCurrentVersion(kFileTypeFlight)) + " 2.3.0",
      "table 170 24 0 0 5",
      "format fix",
      "block " + std::to_string(table.GetBlockAt(0)->GetPosition()) + " 169",
      "block " + std::to_string(table.GetBlockAt(1)->GetPosition()) + " 2",
      "tags " + Tags(1, 171),
  };
  EXPECT_EQ(ReadWithPython(table.GetPathName().GetString()), expected);
}

TEST(BlockedFileReaderTest, WaypointsWithUniqueKeysAfterADeletion) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  // Set before the file is made, because FBlockedFile copies the table's layout version when it is
  // constructed.
  table.SetLayoutVersion(3);
  ASSERT_TRUE(table.CreateNewFile());
  for (int n = 0; n < 80; ++n) {
    TestRecord record(kNames, n + 1, Key("W", n));
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  ASSERT_TRUE(table.DeleteRecord(1));
  // A block takes its full 10 + 74 * 110 = 8150 bytes however few records it holds, so the second
  // starts at 42 + 8150 = 8192. Of the 80 records the deletion takes tag 1, leaving 72 + 7 = 79
  // with tags 2 to 80.
  const std::vector<std::string> expected = {
      "header WP " + std::to_string(GetFileDefinitions()->GetCurrentVersion(kFileTypeWaypoint)) + " 2.3.0",
      "table 74 110 4 3 7",
      "block 42 72",
      "block " + std::to_string(42 + 8150) + " 7",
      "tags " + Tags(2, 80),
  };
  EXPECT_EQ(ReadWithPython(table.GetPathName().GetString()), expected);
}

}  // namespace
