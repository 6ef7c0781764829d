// Table cursors: 1-based record numbers, walks in both directions across blocks (also blocks
// without records), key lookups, and the table's changes through its own cursor.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "foundation/decimal.h"
#include "messages/test_run.h"
#include "messages/trace_format.h"

#include "platform/testing/file_size_limit.h"
#include "platform/testing/harness.h"
#include "platform/win/command_ids.h"
#include "storage/stored_text.h"
#include "storage/test_record_tables.h"

namespace {

using platform::testing::TemporaryFolder;

// The cursor must stand on a record, since the pointer of an unpositioned one may be null. The tag
// is copied out of the record's first four bytes, so the record needs no alignment for a LONG.
LONG TagOf(const CTableCursor& cursor) {
  LONG tag = 0;
  std::memcpy(&tag, cursor.GetRecord(), 4);
  return tag;
}

// A fix table of three blocks in memory: 2 records, none, 1 record (tags 1, 2 and 6).
struct GappedTable {
  // Six fixes fit into one block. Splitting it while it is the last block moves just the last
  // record out (5 / 1); splitting the first block again, now with a block behind it, divides it
  // into 2 / 3. Tags 3, 4 and 5 are then removed from the middle block one at a time.
  explicit GappedTable(const std::string& folder) : table(kFixes, folder) {
    for (LONG tag = 1; tag <= 6; ++tag) {
      TestRecord record(kFixes, tag);
      table.LoadRecord(&record);
    }
    table.SplitBlock(table.GetFirstBlock());  // the last block: 5 / 1
    table.SplitBlock(table.GetFirstBlock());  // not the last: 2 / 3 / 1
    // Records are taken out through the block itself rather than through the table's delete, which
    // would also remove the emptied block.
    FRecordBlock* middle = table.GetBlockAt(1);
    while (middle->GetCount() > 0) middle->RemoveRecordAt(middle->AddressRecord(0));
  }
  TestTable table;
};

// The 400 fixes fill blocks of 170, 170 and 60, so numbers 170, 171, 340 and 341 lie on both sides
// of the two block boundaries. Because tags count up from 1, a record's tag equals its number
// here.
TEST(TableCursorTest, RecordNumbersAreOneBased) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  for (LONG tag = 1; tag <= 400; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.LoadRecord(&record));
  }
  ASSERT_EQ(table.GetBlockCount(), 3);
  CTableCursor cursor(&table, 0);
  EXPECT_TRUE(cursor.IsUnpositioned());
  EXPECT_TRUE(cursor.MoveToRecord(400));
  EXPECT_EQ(TagOf(cursor), 400);
  // A number past the last record fails and also drops the position the cursor held on record 400.
  EXPECT_FALSE(cursor.MoveToRecord(401));
  EXPECT_TRUE(cursor.IsUnpositioned());
  EXPECT_FALSE(cursor.MoveToRecord(0));
  for (LONG n : {1, 170, 171, 340, 341}) {
    ASSERT_TRUE(cursor.MoveToRecord(n)) << n;
    EXPECT_EQ(TagOf(cursor), n);
    EXPECT_EQ(cursor.GetRecordNumber(), n);
  }
  CTableCursor at(&table, 171);
  EXPECT_EQ(TagOf(at), 171);
  // The limit is the last number that may be reached: from 171 with limit 170 the step lands on
  // 170, and from 170 it is refused. NextBefore mirrors this upwards. A refused step leaves the
  // cursor where it was, as the final tag check shows.
  EXPECT_TRUE(at.PreviousAfter(170));
  EXPECT_EQ(TagOf(at), 170);
  EXPECT_FALSE(at.PreviousAfter(170));
  EXPECT_TRUE(at.NextBefore(171));
  EXPECT_FALSE(at.NextBefore(171));
  EXPECT_EQ(TagOf(at), 171);
}

TEST(TableCursorTest, ARecordsIdColumnIsItsRecordNumber) {
  // The tag stays 1 throughout, so the text of column 10253 can follow the loop's numbers just by
  // way of SetRecordNumber. Zero and negative numbers count as defined values too.
  TestRecord record(kFixes, 1);
  for (LONG number : {0, 7, 1234567, 2147483647, -12}) {
    record.SetRecordNumber(number);
    std::unique_ptr<FDecimal> id(record.GetDecimal(10253));
    EXPECT_TRUE(id->IsDefined());
    EXPECT_EQ(id->GetString(CString()), StrFromInt(number)) << number;
  }
  // Another column number still yields an object, but one that is not defined.
  std::unique_ptr<FDecimal> other(record.GetDecimal(10254));
  EXPECT_FALSE(other->IsDefined());
}

TEST(TableCursorTest, UnpositionedCursorStartsAtEitherEndAndRunsOffBoth) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  CTableCursor empty(&table, 0);
  EXPECT_FALSE(empty.Next());
  EXPECT_FALSE(empty.Previous());
  TestRecord only(kFixes, 7);
  ASSERT_TRUE(table.LoadRecord(&only));
  for (bool forward : {true, false}) {
    // A new cursor is made for each direction, after the load, because a cursor other than the
    // table's own does not learn of added records by itself.
    CTableCursor cursor(&table, 0);
    ASSERT_TRUE(forward ? cursor.Next() : cursor.Previous());
    EXPECT_EQ(TagOf(cursor), 7);
    EXPECT_FALSE(forward ? cursor.Next() : cursor.Previous());
    EXPECT_TRUE(cursor.IsUnpositioned());
  }
  // Tags 7 to 200 make 194 records, so the last one has number 194 but tag 200. They no longer fit
  // into one block of 170, which makes the backward walk cross a block boundary.
  for (LONG tag = 8; tag <= 200; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(table.LoadRecord(&record));
  }
  CTableCursor cursor(&table, 0);
  ASSERT_TRUE(cursor.Previous());
  EXPECT_EQ(TagOf(cursor), 200);
  EXPECT_EQ(cursor.GetRecordNumber(), 194);
  std::vector<LONG> backwards;
  // The cursor already stands on the last record, so its tag is taken before the first step; a
  // plain while loop would miss tag 200 and collect 193.
  do backwards.push_back(TagOf(cursor));
  while (cursor.Previous());
  EXPECT_EQ(backwards.size(), 194u);
  EXPECT_EQ(backwards.back(), 7);
  EXPECT_TRUE(cursor.IsUnpositioned());
}

TEST(TableCursorTest, WalksPassOverBlocksWithoutRecords) {
  StartedRun started;
  TemporaryFolder folder;
  GappedTable gapped(folder.Path());
  TestTable& table = gapped.table;
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(table.CountRecords(), 3);
  EXPECT_EQ(table.Tags(), (std::vector<LONG>{1, 2, 6}));
  CTableCursor cursor(&table, 0);
  std::vector<LONG> backwards;
  while (cursor.Previous()) backwards.push_back(TagOf(cursor));
  EXPECT_EQ(backwards, (std::vector<LONG>{6, 2, 1}));
  const LONG tags[] = {1, 2, 6};
  for (LONG n = 1; n <= 3; ++n) {
    // Number 3 is found by passing the counts 2 and 0 of the first two blocks, which leads to the
    // first slot of the third block, tag 6.
    ASSERT_TRUE(cursor.MoveToRecord(n));
    EXPECT_EQ(TagOf(cursor), tags[n - 1]);
  }
  EXPECT_FALSE(cursor.MoveToRecord(4));
  // Here the place is given and the number derived: 2 + 0 records lie before the last block, so
  // its slot 0 is record 3.
  EXPECT_TRUE(cursor.MoveToBlockRecord(table.GetLastBlock(), 0));
  EXPECT_EQ(cursor.GetRecordNumber(), 3);
}

// A cursor placed on a record lands where as many steps from the start land: same record, block,
// slot and number, and the same failure off either end, for every number around the table.
TEST(TableCursorTest, PlacingOnARecordMatchesSteppingToIt) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable empty(kFixes, folder.Path());
  TestTable several(kFixes, folder.Path());
  for (LONG tag = 1; tag <= 400; ++tag) {
    TestRecord record(kFixes, tag);
    ASSERT_TRUE(several.LoadRecord(&record));
  }
  ASSERT_EQ(several.GetBlockCount(), 3);
  GappedTable gapped(folder.Path());
  for (TestTable* table : {&empty, &several, &gapped.table}) {
    const LONG count = table->CountRecords();
    // One stepping cursor lives through the whole loop and is the reference for a new placed
    // cursor at each number. It must advance exactly once per number from 1 on, otherwise the two
    // drift apart.
    CTableCursor stepping(table, 0);
    for (LONG n = -1; n <= count + 1; ++n) {
      SCOPED_TRACE(testing::Message() << count << " records, number " << n);
      CTableCursor placed(table, 0);
      const BOOL found = placed.MoveToRecord(n);
      // A number before the first is taken as the first.
      if (n <= 0) stepping.Unposition(0);
      // Zero means no record, so no step is taken and both cursors stay unpositioned. For -1 the
      // stepping cursor goes from unpositioned to record 1, where placing on -1 must land too. At
      // count + 1 the step runs off the end.
      const BOOL stepped = n == 0 ? 0 : stepping.Next();
      EXPECT_EQ(found, stepped);
      EXPECT_EQ(placed.IsUnpositioned(), stepping.IsUnpositioned());
      EXPECT_EQ(placed.GetRecordNumber(), stepping.GetRecordNumber());
      EXPECT_EQ(placed.GetBlock(), stepping.GetBlock());
      EXPECT_EQ(placed.GetRecord(), stepping.GetRecord());
      EXPECT_EQ(placed.GetSlot(), stepping.GetSlot());
      // The constructor must place a cursor just as MoveToRecord does, including for the numbers
      // that find nothing.
      CTableCursor made(table, n);
      EXPECT_EQ(made.GetRecord(), placed.GetRecord());
      EXPECT_EQ(made.GetRecordNumber(), placed.GetRecordNumber());
    }
  }
}

// Every record placed by its number (through a fresh cursor and the table's own) is the one the
// keys' order puts there, and a number past the last places on none.
void ExpectPlacedInKeyOrder(TestTable& table, const std::map<std::string, LONG>& keys) {
  // The map is the model of the table: its strings sort in byte order like the table's keys, so
  // the nth entry belongs to record n. A failing ASSERT leaves just this helper; the calling test
  // goes on.
  ASSERT_EQ(table.CountRecords(), static_cast<LONG>(keys.size()));
  LONG n = 0;
  for (const auto& [key, tag] : keys) {
    ++n;
    CTableCursor placed(&table, n);
    ASSERT_FALSE(placed.IsUnpositioned()) << n;
    EXPECT_EQ(TagOf(placed), tag) << n << " " << key;
    EXPECT_EQ(placed.GetRecordNumber(), n);
    // The slot worked out from the record's address must agree with the one the cursor reports.
    EXPECT_EQ(placed.GetBlock()->FindSlot(placed.GetRecord()), placed.GetSlot());
  }
  ASSERT_TRUE(table.GoToRecord(n));
  EXPECT_EQ(TagOf(*table.GetCursor()), keys.empty() ? 0 : keys.rbegin()->second);
  EXPECT_FALSE(CTableCursor(&table, 0).MoveToRecord(n + 1));
}

// Records are placed by number from the blocks' counts: the counts must follow every change
// of the blocks made after a lookup.
TEST(TableCursorTest, PlacingFollowsInsertsRemovalsAndSplits) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  std::map<std::string, LONG> keys;
  // Adds a record to the table and to the model. The key enters the model before the table is
  // asked, so a failed add leaves the two different; callers assert the result. Tag and key number
  // are the same, which lets later steps rebuild a key from a tag.
  const auto add = [&](LONG tag, const char* prefix = "N") {
    TestRecord record(kNames, tag, Key(prefix, static_cast<int>(tag)));
    keys[Key(prefix, static_cast<int>(tag))] = tag;
    return table.AddRecord(&record, 0);
  };
  // Even numbers leave gaps, so odd keys can later be inserted among them. A block holds 74 of
  // these records; the 75th splits the full last block into 73 / 1, and the remaining adds go
  // behind it, giving 73 / 27.
  for (LONG tag = 0; tag < 200; tag += 2) ASSERT_TRUE(add(tag));
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{73, 27}));
  ExpectPlacedInKeyOrder(table, keys);

  // Inserted into the first block until it is full, then once more: it splits, and every record
  // after moves on.
  ASSERT_TRUE(add(1));
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{74, 27}));
  ExpectPlacedInKeyOrder(table, keys);
  // The first block is full with 74, so it divides into 37 / 37, and the low key N00003 goes into
  // the first half, making it 38.
  ASSERT_TRUE(add(3));
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{38, 37, 27}));
  ExpectPlacedInKeyOrder(table, keys);
  // The middle block emptied record by record, and removed by the write of the last delete.
  for (int i = 0; i < 37; ++i) {
    // With 38 records in the first block, number 39 is the first of the middle one. Its key must
    // leave the model before the delete, since afterwards 39 is the next record.
    keys.erase(Key("N", static_cast<int>(TagOf(CTableCursor(&table, 39)))));
    ASSERT_TRUE(table.DeleteRecord(39));
    // After 21 deletes the middle block still holds 16 records, so placing is also checked while a
    // block is partly emptied.
    if (i == 20) ExpectPlacedInKeyOrder(table, keys);
  }
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{38, 27}));
  ExpectPlacedInKeyOrder(table, keys);
  // A split whose insert fails is taken back.
  for (LONG tag = 1000; table.GetFirstBlock()->GetCount() < table.GetSlots(); ++tag) ASSERT_TRUE(add(tag, "M"));
  ExpectPlacedInKeyOrder(table, keys);
  // M00000 sorts before all other keys and so aims at the full first block, which forces a split
  // before the store fails. It bypasses the add helper, so the model never learns of it.
  TestRecord refused(kNames, 9999, Key("M", 0));
  refused.failStore = true;
  EXPECT_FALSE(table.AddRecord(&refused, 0));
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{74, 27}));
  ExpectPlacedInKeyOrder(table, keys);
  // A block emptied in memory, and the blocks read anew from the file.
  ASSERT_TRUE(table.SplitBlock(table.GetFirstBlock()));
  FRecordBlock* middle = table.GetBlockAt(1);
  while (middle->GetCount() > 0) {
    // Placing runs before each removal so that a lookup has used the old counts just before they
    // change. Number 38 is the first record of the middle block, behind the 37 of the first.
    ExpectPlacedInKeyOrder(table, keys);
    keys.erase(Key("N", static_cast<int>(TagOf(CTableCursor(&table, 38)))));
    middle->RemoveRecordAt(middle->AddressRecord(0));
  }
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{37, 0, 27}));
  ExpectPlacedInKeyOrder(table, keys);
  {
    // The inner scope ends the use of the file before a second table opens the same path.
    FBlockedFile file(&table);
    ASSERT_TRUE(file.OpenWithHeader());
    ASSERT_TRUE(table.WriteBlocks(&file));
    file.Close();
  }
  TestTable loaded(kNames, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  ExpectPlacedInKeyOrder(loaded, keys);
}

TEST(TableCursorTest, WriteRemovesEmptyBlocksExceptTheLast) {
  StartedRun started;
  TemporaryFolder folder;
  GappedTable gapped(folder.Path());
  TestTable& table = gapped.table;
  // This creates the file with its header but leaves the records in memory, so the write below has
  // the gapped blocks 2 / 0 / 1 to deal with.
  ASSERT_TRUE(table.CreateNewFile());
  {
    FBlockedFile file(&table);
    ASSERT_TRUE(file.OpenWithHeader());
    ASSERT_TRUE(table.WriteBlocks(&file));
    file.Close();
  }
  EXPECT_EQ(table.BlockCounts(), (std::vector<int>{2, 1}));
  TestTable loaded(kFixes, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(loaded.BlockCounts(), (std::vector<int>{2, 1}));
  EXPECT_EQ(loaded.Tags(), (std::vector<LONG>{1, 2, 6}));

  // Deleting the last record of a block that is not the last removes the block; an empty last
  // block stays.
  ASSERT_TRUE(loaded.DeleteRecord(1));
  ASSERT_TRUE(loaded.DeleteRecord(1));
  EXPECT_EQ(loaded.BlockCounts(), (std::vector<int>{1}));
  ASSERT_TRUE(loaded.DeleteRecord(1));
  EXPECT_EQ(loaded.BlockCounts(), (std::vector<int>{0}));
  // No explicit write follows the deletes, so reading the file back shows that DeleteRecord writes
  // its change itself.
  TestTable reloaded(kFixes, folder.Path());
  ASSERT_TRUE(reloaded.LoadFromFile());
  EXPECT_EQ(reloaded.BlockCounts(), (std::vector<int>{0}));
  EXPECT_FALSE(reloaded.DeleteRecord(1));
}

TEST(TableCursorTest, FindKeyByWholeKeyAndByLeadingCharacters) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (int n = 0; n < 200; n += 2) {
    TestRecord record(kNames, n, Key("N", n));
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  ASSERT_GE(table.GetBlockCount(), 2);
  EXPECT_TRUE(table.FindKey(Key("N", 150).c_str(), -1));
  // Even numbers from 0 are stored, so N00150 is record 150 / 2 + 1 = 76, in the second block.
  // Length -1 compares the whole key.
  EXPECT_EQ(table.GetCursor()->GetRecordNumber(), 76);
  EXPECT_FALSE(table.FindKey(Key("N", 151).c_str(), -1));
  // A failed search does not leave the table's own cursor on the record found before.
  EXPECT_TRUE(table.GetCursor()->IsUnpositioned());
  EXPECT_FALSE(table.FindKey("O", -1));
  EXPECT_FALSE(table.FindKey("", -1));
  CTableCursor cursor(&table, 0);
  // Five leading characters without regard to case match N0019x; of the stored even numbers the
  // first such key is N00190.
  EXPECT_TRUE(cursor.FindKey("n0019", 5, FALSE));
  EXPECT_EQ(TagOf(cursor), 190);

  // A block without records between others (left by a failed write, or read from a file) neither
  // ends a search nor takes keys that belong after it.
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{73, 27}));
  ASSERT_TRUE(table.SplitBlock(table.GetFirstBlock()));
  FRecordBlock* middle = table.GetBlockAt(1);
  while (middle->GetCount() > 0) middle->RemoveRecordAt(middle->AddressRecord(0));
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{36, 0, 27}));
  CTableCursor finder(&table, 0);
  EXPECT_TRUE(finder.FindKey(Key("N", 198).c_str(), -1, TRUE));
  // N00197 belongs between N00196 and N00198, both in the last block. That block grows from 27 to
  // 28 and the new record becomes its 27th, so its number is 36 + 0 + 27 = 63.
  TestRecord late(kNames, 1000, Key("N", 197));
  ASSERT_TRUE(table.AddRecord(&late, 0));
  EXPECT_EQ(table.GetLastBlock()->GetCount(), 28);
  EXPECT_EQ(table.GetCursor()->GetRecordNumber(), 36 + 27);
}

TEST(TableCursorTest, UpdateReplacesInPlaceOrMovesToTheNewKey) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (const char* name : {"Hill", "Lake", "Pass"}) {
    // The first letter of the name serves as the tag, so a list of tags reads as the order of the
    // names.
    TestRecord record(kNames, name[0], name);
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  ASSERT_TRUE(table.GoToRecord(2));
  TestRecord lake(kNames, 99, "Lake");
  // The key is unchanged, so the record is overwritten where it stands and just its tag differs.
  ASSERT_TRUE(table.UpdateRecord(&lake));
  EXPECT_EQ(table.GetLastResult(), FRecordTable::kResultReplaced);
  EXPECT_EQ(table.Tags(), (std::vector<LONG>{'H', 99, 'P'}));
  ASSERT_TRUE(table.GoToRecord(1));
  TestRecord moved(kNames, 77, "Ridge");
  // Ridge sorts behind Pass, so the former record 1 leaves its place and becomes record 3, with
  // the table's own cursor on it.
  ASSERT_TRUE(table.UpdateRecord(&moved));
  EXPECT_EQ(table.Tags(), (std::vector<LONG>{99, 'P', 77}));
  EXPECT_EQ(table.GetCursor()->GetRecordNumber(), 3);
  TestTable loaded(kNames, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(loaded.Tags(), (std::vector<LONG>{99, 'P', 77}));
}

// A waypoint-like record that stores a note in the file before its fixed bytes, as records with
// texts do; the file refuses a note longer than a stored text can be.
class NotedRecord : public TestRecord {
 public:
  NotedRecord(LONG tag, std::string key, int noteLength) : TestRecord(kNames, tag, std::move(key)), note_(noteLength, 'n') {}
  // Fails when the file is not a binary one or refuses the text, which makes the insert of the
  // whole record fail.
  BOOL StoreParts(FFile* file) override {
    auto* binary = dynamic_cast<FBinaryFile*>(file);
    FChainHeader place(FBlockHeader(), -1);
    return binary && place.WriteText(*binary, note_.c_str());
  }

 private:
  std::string note_;
};

TEST(TableCursorTest, RenameWhoseInsertFailsKeepsTheRecord) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (const char* name : {"Hill", "Lake", "Pass"}) {
    NotedRecord record(name[0], name, 10);
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  // A note the file refuses, and a disk too full to take one.
  struct Failure {
    int noteLength;
    bool fullDisk;
    std::string box;
  };
  for (const Failure& f : {Failure{0x10000, false, "E0501  Logic error detected at: 'ChnHdr:WrtTxt:E001'"},
                           Failure{10, true, "E0312  Error writing to file."}}) {
    // Boxes of the previous pass are dropped, so the first box seen below belongs to this failure.
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    ASSERT_TRUE(table.GoToRecord(2));
    NotedRecord renamed('R', "Ridge", f.noteLength);
    {
      std::optional<platform::testing::FileSizeLimit> full;
      // The limit equals the file's present size, so a write that would make the file grow fails.
      // The optional lifts the limit at the end of the scope, before the checks and the next pass.
      if (f.fullDisk) full.emplace(std::filesystem::file_size(table.GetPathName().GetString()));
      EXPECT_FALSE(table.UpdateRecord(&renamed)) << f.box;
    }
    ASSERT_FALSE(BoxTexts().empty()) << f.box;
    // Just the start of the box is compared, so further text behind it does not matter.
    EXPECT_EQ(BoxTexts()[0].substr(0, f.box.size()), f.box);
    EXPECT_EQ(table.Tags(), (std::vector<LONG>{'H', 'L', 'P'})) << f.box;
    EXPECT_EQ(table.CountRecords(), 3);
  }

  // The next change that is written keeps it in the file too.
  NotedRecord added('Z', "Zenith", 10);
  ASSERT_TRUE(table.AddRecord(&added, 0));
  TestTable loaded(kNames, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(loaded.Tags(), (std::vector<LONG>{'H', 'L', 'P', 'Z'}));

  // A rename that succeeds moves the record, wherever its new key falls, and the own cursor
  // follows it.
  struct Case {
    LONG from;
    const char* key;
    std::vector<LONG> tags;
    LONG number;
  };
  for (const Case& c : {Case{2, "Apex", {'A', 'H', 'P', 'Z'}, 1}, Case{1, "Quarry", {'H', 'P', 'Q', 'Z'}, 3},
                        Case{4, "Zero", {'H', 'P', 'Q', '0'}, 4}}) {
    ASSERT_TRUE(table.GoToRecord(c.from));
    // Zero replaces Zenith, whose tag is already 'Z'; the tag '0' makes the replacement visible.
    NotedRecord record(c.key[0] == 'Z' ? '0' : c.key[0], c.key, 10);
    ASSERT_TRUE(table.UpdateRecord(&record)) << c.key;
    EXPECT_EQ(table.Tags(), c.tags) << c.key;
    EXPECT_EQ(table.GetCursor()->GetRecordNumber(), c.number) << c.key;
  }
  TestTable reloaded(kNames, folder.Path());
  ASSERT_TRUE(reloaded.LoadFromFile());
  EXPECT_EQ(reloaded.Tags(), (std::vector<LONG>{'H', 'P', 'Q', '0'}));
}

TEST(TableCursorTest, SearchesRegardlessOfCaseLookInEveryBlock) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (int n = 0; n < 100; ++n) {
    TestRecord upper(kNames, n, Key("LASHAM", n));
    ASSERT_TRUE(table.AddRecord(&upper, 0));
  }
  for (int n = 0; n < 100; ++n) {
    TestRecord lower(kNames, 1000 + n, Key("booker", n));
    ASSERT_TRUE(table.AddRecord(&lower, 0));
  }
  // Upper case sorts first: the first block's high key is "LASHAM...".
  ASSERT_GE(table.GetBlockCount(), 2);
  ASSERT_EQ(table.GetFirstBlock()->GetHighKey().Left(6), "LASHAM");
  CTableCursor cursor(&table, 0);
  // Ignoring case, BOOKER sorts before LASHAM, yet it is stored after it. A search that trusted
  // the first block's high key would stop there and miss the record in a later block.
  ASSERT_TRUE(cursor.FindKey("BOOKER00050", -1, FALSE));
  EXPECT_EQ(TagOf(cursor), 1050);
  // Four leading characters match all the booker keys, and the first of them, tag 1000, is taken.
  ASSERT_TRUE(cursor.FindKey("Book", 4, FALSE));
  EXPECT_EQ(TagOf(cursor), 1000);
  ASSERT_TRUE(cursor.FindKey("lasham00099", -1, FALSE));
  EXPECT_EQ(TagOf(cursor), 99);
  EXPECT_FALSE(cursor.FindKey("BOOKER00100", -1, FALSE));
  EXPECT_TRUE(cursor.IsUnpositioned());
  // Case-sensitive searches keep to the byte order.
  EXPECT_FALSE(table.FindKey("BOOKER00050", -1));
  EXPECT_TRUE(table.FindKey("booker00050", -1));
}

TEST(TableCursorTest, UpdatedFixesKeepTheirPlace) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  ASSERT_TRUE(table.CreateFilled(5));
  ASSERT_TRUE(table.GoToRecord(3));
  TestRecord corrected(kFixes, 33);
  // Fixes have no key to be sorted by, so the new record takes the place of the current one.
  ASSERT_TRUE(table.UpdateRecord(&corrected));
  EXPECT_EQ(table.GetLastResult(), FRecordTable::kResultReplaced);
  EXPECT_EQ(table.GetCursor()->GetRecordNumber(), 3);
  EXPECT_EQ(table.Tags(), (std::vector<LONG>{1, 2, 33, 4, 5}));
  TestTable loaded(kFixes, folder.Path());
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(loaded.Tags(), (std::vector<LONG>{1, 2, 33, 4, 5}));
}

TEST(TableCursorTest, AnEmptyBlockReadFromAFileHidesNoRecords) {
  StartedRun started;
  TemporaryFolder folder;
  ASSERT_TRUE(TestTable(kFixes, folder.Path()).CreateFilled(510));
  // The middle of three full blocks loses its records, as a failed write can leave it.
  const std::string path = folder.File("table.fli");
  // Two zero bytes overwrite the second block's record count; the block itself stays in the file,
  // and loading must accept it.
  PatchFile(path, 42 + 4090 + 8, std::string(2, '\0'));
  TestTable table(kFixes, folder.Path());
  ASSERT_TRUE(table.LoadFromFile());
  ASSERT_EQ(table.BlockCounts(), (std::vector<int>{170, 0, 170}));
  ASSERT_EQ(table.CountRecords(), 340);
  const std::vector<LONG> tags = table.Tags();
  ASSERT_EQ(tags.size(), 340u);
  EXPECT_EQ(tags[169], 170);
  // Tags 171 to 340 were in the emptied block, so record 171 is now the one tagged 341, and a step
  // back from it must reach tag 170 across the gap.
  EXPECT_EQ(tags[170], 341);
  CTableCursor cursor(&table, 171);
  EXPECT_EQ(TagOf(cursor), 341);
  ASSERT_TRUE(cursor.Previous());
  EXPECT_EQ(TagOf(cursor), 170);
  EXPECT_EQ(cursor.GetRecordNumber(), 170);
  // Starts at 1 because the step onto the last record is made before the loop.
  LONG backwards = 1;
  CTableCursor last(&table, 0);
  ASSERT_TRUE(last.Previous());
  while (last.Previous()) ++backwards;
  EXPECT_EQ(backwards, 340);
}

TEST(TableCursorTest, RefusedReplaceLeavesTableAndFileAsTheyWere) {
  StartedRun started;
  TemporaryFolder folder;
  TestTable table(kNames, folder.Path());
  ASSERT_TRUE(table.CreateNewFile());
  for (const char* name : {"Hill", "Lake"}) {
    TestRecord record(kNames, name[0], name);
    ASSERT_TRUE(table.AddRecord(&record, 0));
  }
  const std::string before = ReadAll(table.GetPathName().GetString());
  ASSERT_TRUE(table.GoToRecord(1));
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  messages_testing::CurrentTestRun().AnswerBoxes({IDNO});
  TestRecord again(kNames, 5, "Lake");
  // The cursor stands on Hill, which kRemoveCurrent would remove once Lake is stored. Answering no
  // must keep both records and the file's bytes, yet the call still returns true; the last result
  // tells that nothing was done.
  EXPECT_TRUE(table.AddRecord(&again, FRecordTable::kConfirmReplace | FRecordTable::kRemoveCurrent));
  EXPECT_EQ(table.GetLastResult(), FRecordTable::kResultNothing);
  EXPECT_EQ(ReadAll(table.GetPathName().GetString()), before);
  EXPECT_EQ(table.Tags(), (std::vector<LONG>{'H', 'L'}));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"Q0211 A record for 'Lake' already exists. Do you want it to be replaced?"}));

  messages_testing::CurrentTestRun().AnswerBoxes({IDYES});
  // Without kRemoveCurrent the accepted replacement changes Lake alone, and Hill stays.
  EXPECT_TRUE(table.AddRecord(&again, FRecordTable::kConfirmReplace));
  EXPECT_EQ(table.GetLastResult(), FRecordTable::kResultReplaced);
  EXPECT_EQ(table.Tags(), (std::vector<LONG>{'H', 5}));
}

}  // namespace
