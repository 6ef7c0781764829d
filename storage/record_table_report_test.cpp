// The record-table report in the report file, and the trace lines of blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "foundation/file_definitions.h"
#include "messages/test_run.h"
#include "platform/testing/program_folder.h"
#include "storage/test_record_tables.h"

namespace {

using messages_testing::ReadBytes;
using messages_testing::SplitLines;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(RecordTableReportTest, HeaderCountsAndEveryRecordDumped) {
  messages_testing::LoggedRun logged;
  // The report takes the name of the table's type from these definitions, and the expected texts
  // below read the same description.
  logged.app->SetFileDefinitions(std::make_unique<FFileDefinitions>());
  const platform::testing::TemporaryProgramFolder& folder = logged.folder;
  {
    // This table is gone before the next one loads, so the report shows what the file holds and
    // not what was left in memory.
    TestTable table(kNames, folder.Path());
    ASSERT_TRUE(table.CreateNewFile());
    // Added against key order: Bravo with tag 2 first, then Alpha with tag 1. The report must list
    // Alpha as record 0000.
    for (const char* name : {"Bravo", "Alpha"}) {
      TestRecord record(kNames, name[0] == 'A' ? 1 : 2, name);
      ASSERT_TRUE(table.AddRecord(&record, 0));
    }
  }
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.LoadFromFile());
  std::ofstream(folder.File("report.txt"));  // reports go only into a report file the user made
  table.WriteTableReport();

  const std::string report = ReadBytes(folder.File("report.txt"));
  const std::string type = GetFileDefinitions()->GetDescription(kFileTypeWaypoint).GetString();
  // File offset 2A is 42, where the first block starts. The high key is Bravo, the greater of the
  // two keys.
  for (const std::string& part :
       {type + " Record Table Report", "Path: " + std::string(table.GetPathName().GetString()),
        std::string("Created By: V2.3.0"), std::string("File Flags: 00000004"), std::string("Record Slots: 74"),
        std::string("Record Length: 110"), std::string("Blocks: 1"), std::string("Records: 2"), std::string("Max: 74"),
        std::string("Filled: 2"), std::string("File Offset: 0000002A"), std::string("High Key: Bravo"),
        "End of " + type + " Record Table Report"})
    EXPECT_TRUE(Contains(report, part)) << part << "\n" << report;

  // 110 bytes a record: three lines of 32 bytes and one of 14, the hexadecimal column padded.
  const std::vector<std::string> lines = SplitLines(report);
  // 32 bytes as 64 digits, then as characters with a dot for each zero byte. The leading 01 is the
  // tag, and Alpha follows from byte 10.
  const auto first = std::find(lines.begin(), lines.end(),
                               "0000  01000000000000000000416C7068610000000000000000000000000000000000  "
                               "..........Alpha.................");
  ASSERT_NE(first, lines.end()) << report;
  // Four lines for the first record and one for the second: without this check first[4] could lie
  // past the end.
  ASSERT_GE(lines.end() - first, 5);
  // 14 bytes are 28 digits; 36 blanks fill them up to 64, which keeps the character column in
  // line.
  EXPECT_EQ(first[3], "      0000000000000000000000000000" + std::string(36, ' ') + "  ..............");
  EXPECT_EQ(first[4].substr(0, 4), "0001");
  EXPECT_TRUE(Contains(first[4], "Bravo"));

  table.GetFirstBlock()->Dump("detail");
  const std::string log = ReadBytes(folder.File("log.txt"));
  // The buffer is a little larger than its records: 74 slots of 110 bytes take 8140 of the 8150.
  for (const char* label : {"Summary: block count 2 slots 74", "Members: ", "Table: ", "Buffer: <[8150]"})
    EXPECT_TRUE(Contains(log, label)) << label;
}

}  // namespace
