// Blocked files and record blocks: the stored header, anchors, block shapes, splits and key
// lookups within blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/test_record_tables.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"

namespace {

using platform::testing::TemporaryFolder;

// The casts to BYTE stop a stored byte above 127 from sign-extending where char is signed. A block
// length of 4090 is stored as FA 0F and must come back as 0x0FFA, not as 0xFFFA. The caller must
// know that at + 1 lies inside the string, so the tests assert the file's size first.
WORD Le16At(const std::string& bytes, size_t at) {
  return static_cast<WORD>(static_cast<BYTE>(bytes[at]) | (static_cast<BYTE>(bytes[at + 1]) << 8));
}
// Assembled in an unsigned DWORD so that shifting the top byte by 24 cannot overflow a signed
// type. The final cast turns four FF bytes into -1, the value the files hold for "no position".
LONG Le32At(const std::string& bytes, size_t at) {
  DWORD value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<DWORD>(static_cast<BYTE>(bytes[at + i])) << (8 * i);
  return static_cast<LONG>(value);
}

// A block is its 10-byte head plus slots times record length: 10 + 170 * 24 = 4090, 10 + 74 * 110
// = 8150 and 10 + 58 * 142 = 8246. Other tests here rely on the same figures for file sizes and
// offsets.
TEST(RecordBlockTest, BlockShapesFollowTheFileTypesBlockSizes) {
  StartedRun started;
  TemporaryFolder folder;
  struct Case {
    const TableShape* shape;
    int slots;
    LONG blockLength;
  } cases[] = {{&kFixes, 170, 4090}, {&kNames, 74, 8150}, {&kDates, 58, 8246}};
  for (const Case& c : cases) {
    TestTable table(*c.shape, folder.Path());
    EXPECT_EQ(table.GetSlots(), c.slots) << c.shape->extension;
    // Built with no template block and no file position. It holds no record either, so its high
    // key must be the table's default one.
    TestBlock block(&table, *c.shape, nullptr, -1);
    EXPECT_EQ(block.GetByteLength(), c.blockLength);
    EXPECT_EQ(block.GetHighKey(), CString(c.shape->highKey));
  }
}

TEST(RecordBlockTest, NewFileStoresTheHeaderAfterThePreamble) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  table.SetLayoutVersion(3);
  ASSERT_TRUE(table.CreateNewFile());
  const std::string bytes = ReadAll(table.GetPathName().GetString());
  // The 8-byte preamble and the 34-byte header make 42, the offset at which the first block or the
  // anchor table starts in the tests below.
  ASSERT_EQ(bytes.size(), 8u + 34u);
  EXPECT_EQ(bytes.substr(0, 2), "WP");
  EXPECT_EQ(Le16At(bytes, 8), 74);
  EXPECT_EQ(Le16At(bytes, 10), 110);
  EXPECT_EQ(Le32At(bytes, 12), 0);
  EXPECT_EQ(Le32At(bytes, 16), 4);
  EXPECT_EQ(Le16At(bytes, 20), 3);
  EXPECT_EQ(Le32At(bytes, 22), -1);
  EXPECT_EQ(Le32At(bytes, 26), -1);
  EXPECT_EQ(Le32At(bytes, 30), -1);  // no anchor table
  EXPECT_EQ(Le16At(bytes, 34), 7);   // chain head {key code, 0, -1}
  EXPECT_EQ(Le16At(bytes, 36), 0);
  EXPECT_EQ(Le32At(bytes, 38), -1);
}

TEST(RecordBlockTest, AnchorsAreWrittenAtTheEndWithTheFormatsAndOutOfRangeIsALogicError) {
  StartedRun started;
  started.app.SetDictionary(FormattedFixes::MakeDictionary());
  TemporaryFolder folder;
  FormattedFixes table(folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  {
    FBlockedFile file(&table);
    ASSERT_TRUE(file.OpenWithHeader());
    // Before the anchors are read the table has no position, so an anchor's place is unknown and
    // comes back as -1.
    EXPECT_EQ(file.GetAnchor(1), -1);
    ASSERT_TRUE(file.ReadAnchors());  // none yet: written
    EXPECT_EQ(file.GetAnchorTablePosition(), 42);
    EXPECT_EQ(file.GetAnchor(0), 42);
    // GetAnchor gives the place of the anchor in the file, not the value stored there. Anchors lie
    // 8 bytes apart, so number 7 is at 42 + 7 * 8 = 98.
    EXPECT_EQ(file.GetAnchor(7), 42 + 56);
    // Clears what earlier steps left behind, so that the first box found below can only come from
    // the out-of-range call.
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    // Valid numbers are 0 to 7. Number 8 raises a logic error yet still returns a usable place,
    // that of anchor 0.
    EXPECT_EQ(file.GetAnchor(8), file.GetAnchor(0));
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_NE(BoxTexts()[0].find("BlkFile:Ancr:E001"), std::string::npos);
    file.Close();
  }
  const std::string bytes = ReadAll(table.GetPathName().GetString());
  ASSERT_GT(bytes.size(), 42u + 64u);
  EXPECT_EQ(Le32At(bytes, 30), 42);  // the header names the anchor table
  // Eight anchors of 8 bytes fill 42 to 105, which puts the first format at 106. Anchors without a
  // chain hold -1 as their position, and only anchor 1 has a positive second value.
  for (int k = 0; k < 8; ++k) {
    // Anchor 1 heads the format chain, stored behind the anchor table.
    EXPECT_EQ(Le32At(bytes, 42 + 8 * k), k == 1 ? 42 + 64 : -1) << k;
    EXPECT_EQ(Le32At(bytes, 46 + 8 * k) > 0, k == 1) << k;
  }
  // With the dictionary taken away, the format found after reopening has to come from the file.
  started.app.SetDictionary(nullptr);
  FBlockedFile reopened(&table);
  ASSERT_TRUE(reopened.OpenWithHeader());
  EXPECT_TRUE(reopened.ReadAnchors());
  EXPECT_EQ(reopened.GetAnchor(3), 42 + 24);
  ASSERT_NE(reopened.FindFormat("fix"), nullptr);
  EXPECT_EQ(reopened.FindFormat("fix")->GetFieldCount(), 1);
}

// The limit comes from the link, which stores the block length in a 16-bit WORD, so head and
// records together may take at most 65535 bytes. 2730 records of 24 bytes need 65530 and fit,
// while 2731 need 65554. A single record may have 65525 bytes, and one more byte overflows. Zero
// or negative slots and lengths are refused too.
TEST(RecordBlockTest, BlockShapesMustFitALink) {
  struct Case {
    LONG slots;
    LONG length;
    bool valid;
  } cases[] = {{170, 24, true}, {58, 142, true},     {2730, 24, true}, {2731, 24, false}, {1, 65525, true},
               {1, 65526, false}, {0, 24, false},    {24, 0, false},   {-1, 24, false},   {24, -24, false}};
  for (const Case& c : cases)
    EXPECT_EQ(FBlockedFile::IsBlockShapeValid(c.slots, c.length), c.valid) << c.slots << " x " << c.length;
}

TEST(RecordBlockTest, LogbookBlocksBeyondTheNominalSizeLoad) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kDates, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (int n = 0; n < 60; ++n) {
    TestRecord record(kDates, n, Key("202", n));
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  // The 59th record finds the 58 slots full. The block hands its last record to a new block, which
  // also takes the new one, giving 57 and 2, and the 60th makes it 57 and 3.
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{57, 3}));
  // A block takes its full length in the file however few records it holds, so the second one adds
  // 8246 bytes for 3 records.
  EXPECT_EQ(ReadAll(table.GetPathName().GetString()).size(), 42u + 2 * 8246u);
  TestTable loaded(kDates, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(loaded.GetSlots(), 58);
  EXPECT_EQ(loaded.CountRecords(), 60);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

TEST(RecordBlockTest, LastBlockGivesAwayOnlyItsLastRecord) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (LONG tag = 1; tag <= 170; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{170}));
  TestRecord next(kFixes, 171);
  ASSERT_TRUE(table.AddRecord(&next, 0));
  // Record 170 moves to the new block and 171 follows it there. Halving would have left 85 in the
  // first block, whereas this keeps blocks nearly full when records arrive in key order.
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{169, 2}));
  EXPECT_EQ(table.GetLastResult(), FRecordTable::kResultInserted);
  EXPECT_EQ(table.GetCursor()->GetRecordNumber(), 171);

  TestTable loaded(kFixes, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(loaded.BlockCounts(), (std::vector<int>{169, 2}));
  std::vector<LONG> expected;
  for (LONG tag = 1; tag <= 171; ++tag) expected.push_back(tag);
  EXPECT_EQ(loaded.Tags(), expected);
}

TEST(RecordBlockTest, FullBlockThatIsNotLastSplitsIntoHalves) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  LONG tag = 0;
  for (int n = 0; n < 74; ++n) {
    TestRecord record(kNames, ++tag, Key("M", n));
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  TestRecord last(kNames, ++tag, "Z");
  ASSERT_TRUE(table.AddRecord(&last, 0));
  // "Z" sorts after the full block's keys, so only M 73 moves over to join it. The first block is
  // left with one free slot, which "B" then takes.
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{73, 2}));
  TestRecord filler(kNames, ++tag, "B");
  ASSERT_TRUE(table.AddRecord(&filler, 0));
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{74, 2}));

  // A record for the full first block splits it into halves first.
  TestRecord early(kNames, ++tag, "C");
  ASSERT_TRUE(table.AddRecord(&early, 0));
  // The 74 records are "B" and M 0 to M 72. Halving leaves "B" and M 0 to M 35 in the first block
  // and M 36 to M 72 in the second, 37 each, and "C" then brings the first to 38.
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{38, 37, 2}));
  EXPECT_EQ(table.GetFirstBlock()->GetHighKey(), CString(Key("M", 35).c_str()));
  // Record numbers start at 1 and run in key order, so "C" stands second, right after "B".
  EXPECT_EQ(table.GetCursor()->GetRecordNumber(), 2);
  ASSERT_TRUE(table.DeleteRecord(2));
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{37, 37, 2}));
  // The next insert into the full region finds room, and the key order holds across blocks.
  TestRecord more(kNames, ++tag, Key("M", 50) + "x");
  ASSERT_TRUE(table.AddRecord(&more, 0));
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{37, 38, 2}));
  TestTable loaded(kNames, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  CTableCursor cursor(&loaded, 0);
  CString previous;
  int seen = 0;
  while (cursor.Next()) {
    std::unique_ptr<FRecord> record(loaded.MakeRecord(&cursor, 0));
    // Strictly less, because the keys of this table are unique: an equal neighbour would be as
    // wrong as one out of order.
    EXPECT_LT(previous.Compare(record->GetKey()), 0) << record->GetKey().GetString();
    previous = record->GetKey();
    ++seen;
  }
  // 74 M keys, "B", "Z" and the late M 50 with its "x" make 77.
  EXPECT_EQ(seen, 77);  // the deleted "C" is gone
}

TEST(RecordBlockTest, DistributeRefusesWhatCannotBeSplit) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  TestBlock one(&table, kFixes, nullptr, -1);
  TestBlock two(&table, kFixes, nullptr, -1);
  TestRecord record(kFixes, 1);
  ASSERT_TRUE(one.AppendRecord(&record));
  // The order of the cases matters, as the blocks carry over from one to the next and only gain
  // records: first a block with too few records to split, then no target block, then a target that
  // is not empty.
  struct Case {
    FRecordBlock* newBlock;
    int records;
    const char* site;
  } cases[] = {
      {&two, 1, "RecBlk:DistRecs:E001A"}, {nullptr, 3, "RecBlk:DistRecs:E001B"}, {&two, 3, "RecBlk:DistRecs:E001C"}};
  for (const Case& c : cases) {
    while (one.GetCount() < c.records) one.AppendRecord(&record);
    // The target must stay empty until the last case, which is the one that needs a record in it.
    if (c.newBlock == &two && c.records == 3) two.AppendRecord(&record);
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    EXPECT_FALSE(one.DistributeRecords(c.newBlock, FALSE));
    // A refusal must leave the source block as it was, with no record moved.
    EXPECT_EQ(one.GetCount(), c.records);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_NE(BoxTexts()[0].find(c.site), std::string::npos) << c.site;
  }
}

TEST(RecordBlockTest, FindKeyTellsLaterBlocksFromAbsentKeys) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  TestBlock block(&table, kNames, nullptr, -1);
  EXPECT_EQ(block.FindKey("ANY", -1, TRUE), -2);  // an empty block's high key is the default
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
    TestRecord record(kNames, 0, name);
    // The null file keeps the insert in memory. The result is the slot taken, so any value from 0
    // up is a success.
    ASSERT_GE(block.InsertRecord(nullptr, &record), 0);
  }
  // "Delta" lies past the high key "Charlie" and gives -1, while "Bob" falls between "Alpha" and
  // "Bravo" and gives -2. Lower-case "bravo" sorts after "Charlie" when case counts, hence -1. A
  // length limits the comparison: "Chx" with 2 matches on "Ch", but length 0 matches nothing and
  // -1 compares the whole key.
  struct Case {
    const char* key;
    int length;
    BOOL caseSensitive;
    int slot;
  } cases[] = {
      {"Delta", -1, TRUE, -1},  {"Bob", -1, TRUE, -2},    {"Bravo", -1, TRUE, 1},  {"bravo", -1, TRUE, -1},
      {"bravo", -1, FALSE, 1},  {"Chx", 2, TRUE, 2},      {"Ch", -1, TRUE, -2},    {"Alpha", 0, TRUE, -2},
      {"Charlie!", 7, TRUE, 2}, {"Charlie!", -1, TRUE, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(block.FindKey(c.key, c.length, c.caseSensitive), c.slot) << c.key << " " << c.length;
}

TEST(RecordBlockTest, EqualKeysReplaceWhenUniqueAndFollowWhenNot) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable names(kNames, folder.Path());
  TestTable dates(kDates, folder.Path());
  ASSERT_TRUE(names.CreateNewFile());
  ASSERT_TRUE(dates.CreateNewFile());
  LONG tag = 0;
  for (const char* key : {"20240101", "20240301", "20240201"}) {
    TestRecord name(kNames, ++tag, key);
    // Uses the tag already raised for the name, so both tables hold the same tags and their orders
    // can be compared directly.
    TestRecord date(kDates, tag, key);
    ASSERT_TRUE(names.AddRecord(&name, 0));
    ASSERT_TRUE(dates.AddRecord(&date, 0));
  }
  TestRecord again(kNames, 10, "20240201");
  ASSERT_TRUE(names.AddRecord(&again, 0));
  EXPECT_EQ(names.GetLastResult(), FRecordTable::kResultReplaced);
  // By key the tags stood as 1, 3, 2. The unique table puts 10 in the place of 3, while the other
  // table below keeps 3 and adds 10 right behind it.
  EXPECT_EQ(names.Tags(), (std::vector<LONG>{1, 10, 2}));
  TestRecord same(kDates, 10, "20240201");
  ASSERT_TRUE(dates.AddRecord(&same, FRecordTable::kConfirmReplace));  // duplicates: nothing asked
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
  EXPECT_EQ(dates.GetLastResult(), FRecordTable::kResultInserted);
  EXPECT_EQ(dates.Tags(), (std::vector<LONG>{1, 3, 10, 2}));
  EXPECT_EQ(dates.GetCursor()->GetRecordNumber(), 3);
}

TEST(RecordBlockTest, FailedStoreClosesTheGapItOpened) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  TestBlock block(&table, kNames, nullptr, -1);
  for (const char* name : {"A", "C", "E"}) {
    TestRecord record(kNames, name[0], name);
    ASSERT_GE(block.InsertRecord(nullptr, &record), 0);
  }
  TestRecord failing(kNames, 'B', "B");
  // Makes the store fail after "B" has been given its place between "A" and "C", so the records
  // moved up for it have to move back.
  failing.failStore = true;
  EXPECT_EQ(block.InsertRecord(nullptr, &failing), FRecordBlock::kNoSlot);
  EXPECT_EQ(block.GetPendingStore(), FRecordBlock::kStoreFailed);
  ASSERT_EQ(block.GetCount(), 3);
  EXPECT_EQ(block.GetRecordKey(0), "A");
  EXPECT_EQ(block.GetRecordKey(1), "C");
  EXPECT_EQ(block.GetRecordKey(2), "E");
  // Slot 3 is the first one past the records in use. It held "E" while the gap was open, so its
  // 110 bytes must be zero again and not keep a stale copy.
  const BYTE* free = block.AddressRecord(3);
  EXPECT_EQ(std::count(free, free + 110, 0), 110);
}

TEST(RecordBlockTest, AppendedSuccessorRelinksItsPredecessorInTheFile) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  ASSERT_TRUE(table.CreateFilled(170));
  std::string bytes = ReadAll(table.GetPathName().GetString());
  ASSERT_EQ(bytes.size(), 42u + 4090u);
  EXPECT_EQ(Le16At(bytes, 34), 5);  // chain head -> block at 42
  EXPECT_EQ(Le16At(bytes, 36), 4090);
  EXPECT_EQ(Le32At(bytes, 38), 42);
  // One read covers the key code and the length, both zero in a link that leads nowhere.
  EXPECT_EQ(Le32At(bytes, 42), 0);  // last block: {0, 0, -1}
  EXPECT_EQ(Le32At(bytes, 46), -1);
  EXPECT_EQ(Le16At(bytes, 50), 170);

  TestRecord next(kFixes, 171);
  ASSERT_TRUE(table.AddRecord(&next, 0));
  bytes = ReadAll(table.GetPathName().GetString());
  ASSERT_EQ(bytes.size(), 42u + 2 * 4090u);
  EXPECT_EQ(Le16At(bytes, 42), 5);
  EXPECT_EQ(Le16At(bytes, 44), 4090);
  // The new block is appended at 42 + 4090 = 4132, so the first block has to be written again with
  // this link and its lower count. The new block's own count lies 8 bytes into it, behind its
  // link.
  EXPECT_EQ(Le32At(bytes, 46), 42 + 4090);
  EXPECT_EQ(Le16At(bytes, 50), 169);
  EXPECT_EQ(Le16At(bytes, 42 + 4090 + 8), 2);
}

// Inserts and deletes in scattered order over many blocks: each record lands where its key puts
// it (equal keys replace in a table of unique keys, follow in one of duplicates), the cursor
// stands on it by its number, and the file read back holds the same order.
TEST(RecordBlockTest, ScatteredInsertsAcrossManyBlocksKeepKeyOrderAndNumbers) {
  StartedRun started;
  TemporaryFolder folder;
  for (const TableShape* shape : {&kNames, &kDates}) {
    const bool unique = shape == &kNames;
    TestTable table(*shape, folder.Path(), unique ? "names" : "dates");
    ASSERT_TRUE(table.CreateNewFile());
    // The table as a sorted list of (key, tag), equal keys in arrival order.
    std::vector<std::pair<std::string, LONG>> model;
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t range) {
      seed = seed * 1664525u + 1013904223u;
      // Drops the low 8 bits, which repeat soonest in a generator that wraps at a power of two.
      // The range must not be zero, which is why a delete first checks that the model has entries.
      return (seed >> 8) % range;
    };
    for (LONG tag = 1; tag <= 1200; ++tag) {
      if (tag % 7 == 0 && !model.empty()) {
        const std::size_t at = next(static_cast<std::uint32_t>(model.size()));
        // The model counts from 0 and the table from 1.
        ASSERT_TRUE(table.DeleteRecord(static_cast<LONG>(at + 1)));
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        continue;
      }
      // Only 150 different keys for over a thousand inserts make long runs of equal keys in the
      // table of duplicates.
      const std::string key = Key(unique ? "N" : "D", static_cast<int>(next(unique ? 900 : 150)));
      // Finds the first entry with a greater key. An equal key, if there is one, is therefore just
      // before it, and inserting here puts a duplicate behind its equals.
      auto place = std::upper_bound(model.begin(), model.end(), key,
                                    [](const std::string& k, const auto& entry) { return k < entry.first; });
      if (unique && place != model.begin() && (place - 1)->first == key) {
        (--place)->second = tag;
      } else {
        // Inserting may move the vector's storage, so the iterator is taken anew before the record
        // number is worked out from it.
        place = model.insert(place, {key, tag});
      }
      TestRecord record(*shape, tag, key);
      ASSERT_TRUE(table.AddRecord(&record, 0));
      ASSERT_EQ(table.GetCursor()->GetRecordNumber(), place - model.begin() + 1) << key;
      ASSERT_EQ(table.CountRecords(), static_cast<LONG>(model.size()));
    }
    EXPECT_GE(table.GetBlockCount(), 8);
    std::vector<LONG> tags;
    for (const auto& entry : model) tags.push_back(entry.second);
    EXPECT_EQ(table.Tags(), tags);
    TestTable loaded(*shape, folder.Path(), unique ? "names" : "dates");
    ASSERT_TRUE(loaded.LoadFromFile());
    EXPECT_EQ(loaded.Tags(), tags);
  }
}

}  // namespace
