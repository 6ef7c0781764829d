// Damaged record tables: every header field, count and link read from the file is checked
// before it is used; a bad one is refused as corrupt data, never trusted (run under the
// sanitizers in CI).
#include <gtest/gtest.h>

#include <random>

#include "storage/test_record_tables.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"

namespace {

using platform::testing::TemporaryFolder;

// Low byte first, as the file stores it: 4000 is 0x0FA0 and becomes A0 0F. 0xFFE8 reads back as
// -24 in a signed 16-bit field, 0xFFFF as -1.
std::string Le16(int value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A fix table of 400 records: blocks at 42, 42 + 4090 and 42 + 2 * 4090.
std::string MakeFixTable(const TemporaryFolder& folder) {
  TestTable table(kFixes, folder.Path());
  EXPECT_TRUE(table.CreateFilled(400));
  return table.GetPathName().GetString();
}

TEST(RecordTableCorruptTest, BadHeadersCountsAndLinksAreRefused) {
  StartedRun started;
  struct Case {
    const char* what;
    // Offset in the whole file. The first block starts at 42, so 42 + 8 is its count, and 42 +
    // 4090 + 4 is the link in the second block's head.
    long at;
    std::string bytes;
    const char* site;
  } cases[] = {
      {"no slots", 8, Le16(0), "BlkFile:OpnHdr:E001"},
      {"negative record length", 10, Le16(0xFFE8), "BlkFile:OpnHdr:E001"},
      {"block beyond a link's length", 8, Le16(2731), "BlkFile:OpnHdr:E001"},
      {"count above the slots", 42 + 8, Le16(171), "RecBlk:Read:E001"},
      {"negative count", 42 + 4090 + 8, Le16(0xFFFF), "RecBlk:Read:E001"},
      {"link of another length", 36, Le16(4000), "RecTbl:RdBlks:E001"},
      {"link into the header", 38, Le32({8}), "RecTbl:RdBlks:E001"},
      {"chain back to a block read", 42 + 4090 + 4, Le32({42}), "RecTbl:RdBlks:E002"},
  };
  // Each case damages a fresh table, so a refusal can come only from its own patch.
  for (const Case& c : cases) {
    TemporaryFolder folder;
    const std::string path = MakeFixTable(folder);
    PatchFile(path, c.at, c.bytes);
    // Messages left from making the table are dropped, so that texts[0] below belongs to this
    // load.
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    TestTable table(kFixes, folder.Path());
    EXPECT_FALSE(table.LoadFromFile()) << c.what;
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_FALSE(texts.empty()) << c.what;
    EXPECT_NE(texts[0].find(c.site), std::string::npos) << c.what << ": " << texts[0];
    // A refused load may leave some blocks in memory; whatever is left must still agree with the
    // record count.
    EXPECT_EQ(static_cast<LONG>(table.Tags().size()), table.CountRecords()) << c.what;
  }
}

TEST(RecordTableCorruptTest, GeneratedDamageIsReadOrRefusedWithoutACrash) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string sound = ReadAll(MakeFixTable(folder));
  // The fixed seed gives the same damage on each run, so the round printed by a failed check is
  // enough to find it again.
  std::mt19937 random(1507);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = sound;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // Mostly the header and the block heads, where the lengths, counts and links are.
      const size_t heads[] = {8, 42, 42 + 4090, 42 + 2 * 4090};
      const size_t base = heads[random() % 4];
      // Reaches base to base + 33: from 8 that ends at 41, the last byte before the first block.
      // The minimum keeps the edit inside the file.
      const size_t at = std::min(bytes.size() - 1, base + random() % 34);
      bytes[at] = static_cast<char>(random());
    }
    // Rounds 9, 19, 29 and so on also cut the file short, to anything from no bytes to one less
    // than its length.
    if (round % 10 == 9) bytes.resize(random() % bytes.size());
    WriteBytes(folder, "table.fli", bytes);
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    TestTable table(kFixes, folder.Path());
    // The result is left open, since an edit may hit a record's own bytes or write the value
    // already there. Only the state afterwards is checked.
    table.LoadFromFile();
    EXPECT_EQ(static_cast<LONG>(table.Tags().size()), table.CountRecords()) << round;
    for (int i = 0; i < table.GetBlockCount(); ++i) EXPECT_LE(table.GetBlockAt(i)->GetCount(), table.GetSlots());
  }
}

}  // namespace
