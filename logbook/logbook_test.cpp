// The logbook file: made new with one empty record block, loaded back; entries, their texts and
// type summaries written through at once and read back after reopening; damaged files refused.
#include "logbook/logbook.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/date.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/logbook_test_support.h"
#include "logbook/type_experience_summary.h"
#include "messages/private_messages.h"
#include "messages/test_log.h"
#include "messages/test_report_sink.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/temporary_folder.h"
#include "ui/status_bar_progress.h"

namespace {

// Base for all the tests here. The folder is declared after the application, so it is destroyed
// first, while the application still exists.
class Logbook : public ::testing::Test {
 protected:
  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
};

TEST_F(Logbook, ANewFileHoldsOneEmptyBlockAndLoadsBackEmptyWithProgress) {
  const std::string path = dir_.File("pilot.lbk");
  {
    // The creating logbook ends with this scope, so the size check and the load below work on what
    // reached the disk.
    FLogbook created(path.c_str());
    ASSERT_TRUE(created.CreateFile());
    EXPECT_EQ(created.GetBlockCount(), 1);
  }
  // The block's 10-byte header and 58 slots of 142 bytes follow the file header.
  EXPECT_GE(std::filesystem::file_size(path), 10u + 58u * 142u);

  platform::testing::MainWindowStandIn main(&started_.app);
  FLogbook loaded(path.c_str());
  ASSERT_TRUE(loaded.Load(StatusBarProgress()));
  EXPECT_EQ(loaded.GetSlots(), 58);
  EXPECT_EQ(loaded.CountRecords(), 0);
  EXPECT_EQ(loaded.GetPathName(), CString(path.c_str()));
  // Two messages in the whole range mean exactly one begin and one end, with no second begin for
  // the same load.
  const auto progress = main.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0], WM_PROGRESS_BEGIN);
  EXPECT_EQ(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN)[0].wParam, 353u);
  EXPECT_EQ(progress[1], WM_PROGRESS_END);

  // Loaded under another progress, the status bar hears nothing.
  messages_testing::RecordingProgress watched;
  FLogbook again(path.c_str());
  ASSERT_TRUE(again.Load(watched));
  // The second number is the file size divided by the 142-byte record size in whole numbers: 8288
  // bytes, for example, would give 58.
  EXPECT_EQ(watched.calls, (std::vector<std::string>{"begin 353 " + std::to_string(std::filesystem::file_size(path) / 142), "end"}));
  EXPECT_EQ(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).size(), 2u);
}

TEST_F(Logbook, AMissingOrEmptyPathDoesNotLoad) {
  EXPECT_FALSE(FLogbook(dir_.File("none.lbk").c_str()).Load(StatusBarProgress()));
  EXPECT_FALSE(FLogbook(CString()).Load(StatusBarProgress()));
}

TEST_F(Logbook, TheBrowsePositionSurvivesOneResetWhenKept) {
  FLogbook logbook(dir_.File("pilot.lbk").c_str());
  // TRUE protects the position from one reset only. The first ResetInsertCounts uses that up and
  // the second sets both numbers to 0.
  logbook.SetBrowsePosition(12, 15, TRUE);
  logbook.ResetInsertCounts();
  EXPECT_EQ(logbook.GetBrowseTop(), 12);
  EXPECT_EQ(logbook.GetBrowseSelection(), 15);
  logbook.ResetInsertCounts();
  EXPECT_EQ(logbook.GetBrowseTop(), 0);
  EXPECT_EQ(logbook.GetBrowseSelection(), 0);
}

// Letter case counts, and capitals sort before small letters, so LS4 and ls4 are two types in that
// order. The empty type comes from the flight of 20170702 and the empty number from that of
// 20170704. A summary record adds its type but no number, which is why the second case expects an
// empty number list rather than one empty text.
TEST_F(Logbook, GliderListsHoldEachValueOnceInByteOrder) {
  struct Case {
    std::vector<GliderRecord> records;
    std::vector<std::string> types;
    std::vector<std::string> numbers;
  };
  const std::vector<Case> cases = {
      {{{"00000000", "Ka8", "", GliderRecord::kSummary},
        {"20170701", "LS4", "D-123", 0},
        {"20170702", "", "G-ABC", 0},
        {"20170703", "LS4", "D-123", 0},
        {"20170704", "ls4", "", 0}},
       {"", "Ka8", "LS4", "ls4"},
       {"", "D-123", "G-ABC"}},
      // Type summaries alone: their types, and no numbers at all.
      {{{"00000000", "Ka8", "", GliderRecord::kSummary}, {"00000000", "Duo", "", GliderRecord::kSummary}},
       {"Duo", "Ka8"},
       {}},
  };
  // Copied on purpose: LoadRecord takes a pointer to a record that is not const, and the table of
  // cases is const.
  for (Case c : cases) {
    FLogbook logbook(dir_.File("pilot.lbk").c_str());
    for (GliderRecord& record : c.records) ASSERT_TRUE(logbook.LoadRecord(&record));
    auto texts = [](const FStringList& list) {
      std::vector<std::string> out;
      for (int i = 0; i < static_cast<int>(list.GetCount()); ++i) out.push_back(list.GetAt(i).str());
      return out;
    };
    EXPECT_EQ(texts(logbook.GetGliderTypes()), c.types);
    EXPECT_EQ(texts(logbook.GetGliderNumbers()), c.numbers);
  }
}


// Two bytes, low byte first: 59 becomes 3B 00. Used to overwrite the record count in a damaged
// file.
std::string Le16(int value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

// The dates and task names of the records in order.
std::vector<std::string> Records(FLogbook& logbook) {
  // Record numbers run from 1 to CountRecords. Each GetRecordAt hands out an entry the caller must
  // free, and also changes which record was handed out last, so do not call this between a
  // GetRecordAt and the ReplaceEntry that depends on it.
  std::vector<std::string> out;
  for (LONG n = 1; n <= logbook.CountRecords(); ++n) {
    std::unique_ptr<FLogbookEntry> entry(logbook.GetRecordAt(n, FALSE));
    out.push_back(entry->GetDateDigits().str() + " " + entry->GetTaskName().str());
  }
  return out;
}

// The task name serves as a label that tells records of the same date apart in the output of
// Records.
std::unique_ptr<FLogbookEntry> Tagged(const char* date, const char* tag) {
  auto entry = MakeEntry(date, "LS4");
  entry->SetTaskName(tag);
  return entry;
}

// Starts each test with a freshly created, empty logbook file. Tests write through one FLogbook
// and check through another from Reopened, so that they see the stored bytes and not the first
// object's memory.
class LogbookFile : public Logbook {
 protected:
  void SetUp() override {
    path_ = dir_.File("pilot.lbk");
    FLogbook created(path_.c_str());
    ASSERT_TRUE(created.CreateFile());
  }
  std::unique_ptr<FLogbook> Reopened() {
    auto logbook = std::make_unique<FLogbook>(path_.c_str());
    // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value and so
    // do not compile in a function that returns one. After a failed load the test therefore goes
    // on with the logbook as it is.
    EXPECT_TRUE(logbook->Load(StatusBarProgress()));
    return logbook;
  }
  std::string path_;
};

TEST_F(LogbookFile, EntriesAndTheirTextsAreWrittenThroughInDateOrder) {
  {
    auto logbook = Reopened();
    auto first = Tagged("20170704", "a");
    first->SetFlightFile("/flights/2017-07-04.igc");
    first->SetNotes("ridge run");
    // Inserted as a, b, c but expected back as b, a, c: the date decides the place, and an equal
    // date goes behind the entries already there.
    ASSERT_TRUE(logbook->InsertEntry(std::move(first)));
    ASSERT_TRUE(logbook->InsertEntry(Tagged("20170601", "b")));
    auto same = Tagged("20170704", "c");
    same->SetNotes("second flight that day");
    ASSERT_TRUE(logbook->InsertEntry(std::move(same)));
    // A null entry is refused with a coded message box and stores nothing, so the reopened file
    // still holds three records.
    EXPECT_FALSE(logbook->InsertEntry(nullptr));
    EXPECT_NE(BoxTexts().at(0).find("Lbk:InsEnt:E001"), std::string::npos);
  }
  auto logbook = Reopened();
  EXPECT_EQ(Records(*logbook), (std::vector<std::string>{"20170601 b", "20170704 a", "20170704 c"}));
  std::unique_ptr<FLogbookEntry> a(logbook->GetRecordAt(2, TRUE));
  EXPECT_EQ(a->GetFlightFile(), "/flights/2017-07-04.igc");
  EXPECT_EQ(a->GetNotes(), "ridge run");
  // Without its texts the entry reads the flight file from the file on request.
  a.reset(logbook->GetRecordAt(2, FALSE));
  EXPECT_EQ(a->GetNotes(), "");
  EXPECT_EQ(a->GetFlightFile(), "/flights/2017-07-04.igc");
  EXPECT_EQ(logbook->GetFlightFileAt(2), "/flights/2017-07-04.igc");
  EXPECT_TRUE(logbook->HasFlightFileAt(2));
  EXPECT_FALSE(logbook->HasFlightFileAt(3)) << "notes only";
  // Numbers outside 1 to 3 are answered with false, an empty text, a null entry or the date
  // 00000000, not with a failure.
  EXPECT_FALSE(logbook->HasFlightFileAt(0));
  EXPECT_EQ(logbook->GetFlightFileAt(9), "");
  EXPECT_EQ(logbook->GetRecordAt(4, FALSE), nullptr);
  EXPECT_EQ(logbook->GetEntryDate(4), "00000000");
  EXPECT_EQ(logbook->GetFirstEntryDate(), "20170601");
  EXPECT_EQ(logbook->GetLastEntryDate(), "20170704");
  std::unique_ptr<FLogbookEntry> last(logbook->GetLastEntry(TRUE));
  EXPECT_EQ(last->GetNotes(), "second flight that day");
}

// Reads four bytes, low byte first. The step through unsigned char stops bytes from 0x80 up from
// being sign-extended over the higher ones, and four FF bytes come out as -1, the mark for no
// link. An offset past the end throws from at() and fails the test.
LONG Le32At(const std::string& bytes, size_t at) {
  DWORD value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<DWORD>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
  return static_cast<LONG>(value);
}

// Pins the file format byte by byte. A change that breaks an expectation here also changes how
// existing logbook files are read.
TEST_F(LogbookFile, TheBytesOnDiskFollowTheRecordLayout) {
  {
    auto logbook = Reopened();
    auto entry = MakeEntry("20170704", "LS4", 2, 300, 312.5);
    entry->SetLaunchSite("Lasham");
    entry->SetFlightFile("/flights/a.igc");
    ASSERT_TRUE(logbook->InsertEntry(std::move(entry)));
    // Inserted second but stored first, because its date of 00000000 sorts before any real one.
    // Both values exceed 65535, so they would be cut if kept in 16 bits.
    ASSERT_TRUE(logbook->InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 70000, 80000, 0, TRUE, FALSE)));
  }
  const std::string bytes = ReadAll(path_);
  // The header's record shape, then the first block at 42: link, count, 58 slots of 142 bytes.
  EXPECT_EQ(bytes.substr(0, 2), "LB");
  // These fields are 16 bits wide; the mask drops the neighbouring field that a four-byte read
  // brings along.
  EXPECT_EQ(Le32At(bytes, 8) & 0xFFFF, 58);
  EXPECT_EQ(Le32At(bytes, 10) & 0xFFFF, 142);
  // The length in the upper half is the 10-byte block header plus 58 slots of 142 bytes: 10 + 8236
  // = 8246.
  EXPECT_EQ(Le32At(bytes, 34), (8246 << 16) | 1) << "key code 1, block length 8246";
  EXPECT_EQ(Le32At(bytes, 38), 42);
  EXPECT_EQ(Le32At(bytes, 42 + 8) & 0xFFFF, 2);
  // 42 for the start of the block plus its 10-byte header. The flight in the next slot therefore
  // starts at 194.
  const size_t summary = 52;
  const size_t entry = summary + 142;
  EXPECT_EQ(bytes.substr(summary + 28, 8), "00000000");
  // A summary keeps its two large numbers in the bytes where a flight holds the links to its notes
  // and flight file, so a reader must know the kind of record before following a link.
  EXPECT_EQ(Le32At(bytes, summary), 70000);
  EXPECT_EQ(Le32At(bytes, summary + 4), 80000);
  EXPECT_EQ(Le32At(bytes, summary + 12), 2);
  EXPECT_EQ(bytes.substr(entry + 28, 8), "20170704");
  // A flight packs both values into one 32-bit field, 2 in the low half and 300 in the high half:
  // 300 * 65536 + 2 = 19660802.
  EXPECT_EQ(Le32At(bytes, entry + 24), (300 << 16) | 2);
  EXPECT_EQ(Le32At(bytes, entry), -1) << "no notes";
  EXPECT_EQ(Le32At(bytes, entry + 8), -1);
  // The length is given because a plain literal would end at the zero byte, and the terminator is
  // part of the check.
  EXPECT_EQ(bytes.substr(entry + 36, 4), std::string("LS4\0", 4));
  EXPECT_EQ(bytes.substr(entry + 66, 7), std::string("Lasham\0", 7));
  double km;
  // Copied rather than read through a cast pointer, since offset 210 in the buffer is not a
  // multiple of 8.
  std::memcpy(&km, bytes.data() + entry + 16, sizeof km);
  EXPECT_EQ(km, 312.5);
  // The flight-file block: type 3, a capacity of a multiple of 32 above the text, -1, the text.
  const LONG link = Le32At(bytes, entry + 4);
  // The record block ends at byte 8287, so the text block has to start behind it.
  ASSERT_GT(link, 42 + 8246 - 1);
  // The path has 14 characters and a terminator, 15 bytes in all, which fits the smallest capacity
  // of 32. The text itself starts 8 bytes into the block.
  EXPECT_EQ(Le32At(bytes, link), (32 << 16) | 3);
  EXPECT_EQ(Le32At(bytes, link + 4), -1);
  EXPECT_EQ(bytes.substr(link + 8, 15), std::string("/flights/a.igc\0", 15));
}

TEST_F(LogbookFile, AReplacedEntryKeepsItsPlaceOrMovesWithItsDate) {
  {
    auto logbook = Reopened();
    // date + 4 skips the year, so the record of 20170601 is labelled 0601.
    for (const char* date : {"20170601", "20170702", "20170803"}) ASSERT_TRUE(logbook->InsertEntry(Tagged(date, date + 4)));
    // Same date, notes that outgrow their block: written in place, the notes appended.
    std::unique_ptr<FLogbookEntry> entry(logbook->GetRecordAt(2, TRUE));
    entry->SetNotes("short");
    ASSERT_TRUE(logbook->ReplaceEntryAt(2, std::move(entry)));
    entry.reset(logbook->GetRecordAt(2, TRUE));
    // A hundred characters cannot fit the block made for "short", so this takes the path where the
    // notes need new space.
    entry->SetNotes(CString('n', 100));
    entry->SetTaskName("edited");
    ASSERT_TRUE(logbook->ReplaceEntryAt(2, std::move(entry)));
    // A new date moves the record; the record handed out last is the one replaced.
    entry.reset(logbook->GetRecordAt(1, TRUE));
    entry->SetDateDigits("20170901");
    // No number is passed: record 1, fetched just above, is replaced. Its new date sends it to the
    // end, so the edited record moves up from 2 to 1, where the check below looks for it.
    ASSERT_TRUE(logbook->ReplaceEntry(std::move(entry)));
  }
  auto logbook = Reopened();
  EXPECT_EQ(Records(*logbook), (std::vector<std::string>{"20170702 edited", "20170803 0803", "20170901 0601"}));
  std::unique_ptr<FLogbookEntry> edited(logbook->GetRecordAt(1, TRUE));
  EXPECT_EQ(edited->GetNotes(), CString('n', 100));
}

// Tells a text that was never set from one set to empty: the first keeps what is stored, the
// second clears it.
TEST_F(LogbookFile, AReplaceKeepsTheStoredTextsUnlessTheCallerSetsNewOnes) {
  {
    auto logbook = Reopened();
    auto first = Tagged("20170704", "a");
    first->SetFlightFile("/flights/a.igc");
    first->SetNotes("ridge run");
    ASSERT_TRUE(logbook->InsertEntry(std::move(first)));
    auto second = Tagged("20170801", "b");
    second->SetFlightFile("/flights/b.igc");
    second->SetNotes("wave");
    ASSERT_TRUE(logbook->InsertEntry(std::move(second)));
    // Read without texts and replaced in place: both texts stay.
    std::unique_ptr<FLogbookEntry> entry(logbook->GetRecordAt(1, FALSE));
    entry->SetTaskName("edited");
    ASSERT_TRUE(logbook->ReplaceEntryAt(1, std::move(entry)));
    // Moved by its date with new notes: the notes change, the flight file stays.
    entry.reset(logbook->GetRecordAt(2, FALSE));
    entry->SetDateDigits("20170601");
    // Only the notes are set on this entry, so the flight file has to be carried along when the
    // record moves.
    entry->SetNotes("new notes");
    ASSERT_TRUE(logbook->ReplaceEntry(std::move(entry)));
    // A new entry replacing the record takes its texts too; one emptied on purpose is emptied.
    auto fresh = Tagged("20170704", "fresh");
    fresh->SetNotes("");
    // Number 2 is now the record edited above, because the move to 20170601 put b in front of it.
    // The new entry never set a flight file and so inherits /flights/a.igc.
    ASSERT_TRUE(logbook->ReplaceEntryAt(2, std::move(fresh)));
  }
  auto logbook = Reopened();
  EXPECT_EQ(Records(*logbook), (std::vector<std::string>{"20170601 b", "20170704 fresh"}));
  std::unique_ptr<FLogbookEntry> moved(logbook->GetRecordAt(1, TRUE));
  EXPECT_EQ(moved->GetFlightFile(), "/flights/b.igc");
  EXPECT_EQ(moved->GetNotes(), "new notes");
  std::unique_ptr<FLogbookEntry> replaced(logbook->GetRecordAt(2, TRUE));
  EXPECT_EQ(replaced->GetFlightFile(), "/flights/a.igc");
  EXPECT_EQ(replaced->GetNotes(), "");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LogbookFile, AReplaceThatCannotReachTheFileLeavesTheTableAsItWas) {
  auto logbook = Reopened();
  for (const char* date : {"20170601", "20170702"}) ASSERT_TRUE(logbook->InsertEntry(Tagged(date, date + 4)));
  // Takes the file away under a loaded logbook, so reads from the table still work but every write
  // has to fail.
  std::filesystem::remove(path_);
  // Neither date is the stored one, so both replacements have to move the record: one to a date
  // that is already present, the other past the end. The second pass also needs the first to have
  // left record 1 unchanged.
  for (const char* date : {"20170702", "20170901"}) {
    std::unique_ptr<FLogbookEntry> entry(logbook->GetRecordAt(1, FALSE));
    entry->SetDateDigits(date);
    entry->SetTaskName("lost?");
    EXPECT_FALSE(logbook->ReplaceEntryAt(1, std::move(entry))) << date;
    EXPECT_EQ(Records(*logbook), (std::vector<std::string>{"20170601 0601", "20170702 0702"})) << date;
  }
  // A failed insert must likewise leave no record behind in memory.
  EXPECT_FALSE(logbook->InsertEntry(Tagged("20170803", "x")));
  EXPECT_EQ(logbook->CountRecords(), 2);
}

TEST_F(LogbookFile, AFullBlockIsSplitAndEveryRecordComesBack) {
  {
    auto logbook = Reopened();
    // Sixty records do not fit the 58 slots of one block. Counting down makes each new record the
    // earliest, so insertion always happens at the front.
    for (int day = 60; day >= 1; --day) {
      CString date;
      // Months of 28 days keep the dates valid: 60 gives 59 / 28 + 1 = 3 and 59 % 28 + 1 = 4, so
      // 20170304, and 1 gives 20170101.
      date.Format("2017%02d%02d", (day - 1) / 28 + 1, (day - 1) % 28 + 1);
      ASSERT_TRUE(logbook->InsertEntry(Tagged(date, "")));
    }
    EXPECT_GE(logbook->GetBlockCount(), 2);
  }
  auto logbook = Reopened();
  ASSERT_EQ(logbook->CountRecords(), 60);
  const std::vector<std::string> records = Records(*logbook);
  // Year, month and day in this order sort as text just as they do by date. The trailing space in
  // the two checks below comes from the empty task name.
  EXPECT_TRUE(std::is_sorted(records.begin(), records.end()));
  EXPECT_EQ(records.front(), "20170101 ");
  EXPECT_EQ(records.back(), "20170304 ");
}

TEST_F(LogbookFile, ADamagedFileIsRefusedWithItsCodedMessage) {
  {
    auto logbook = Reopened();
    auto entry = Tagged("20170601", "a");
    entry->SetFlightFile("/flights/a.igc");
    ASSERT_TRUE(logbook->InsertEntry(std::move(entry)));
  }
  // Taken after the writing logbook is gone; each damaged variant is cut or patched from this
  // copy, so the faults do not add up.
  const std::string sound = ReadAll(path_);
  // Preamble 8, header 34, the record block from 42: its count at 50, the first record at 52.
  struct Case {
    const char* what;
    std::string bytes;
    const char* site;
  } cases[] = {
      {"short file", sound.substr(0, 30), "E0"},
      {"count above the slots", sound.substr(0, 50) + Le16(59) + sound.substr(52), "RecBlk:Read:E001"},
      {"cut inside the block", sound.substr(0, 42 + 4000), "E0"},
  };
  // The first case ends inside the 42 bytes before the record block, the second claims 59 records
  // in 58 slots, and the third stops at byte 4042 of a block that runs to 8287. Where the site is
  // just E0, any message with such a code passes.
  for (const Case& c : cases) {
    WriteBytes(path_, c.bytes);
    // Clears the boxes of the case before, so that the first box examined belongs to this one.
    platform::testing::ResetHarness();
    FLogbook logbook(path_.c_str());
    EXPECT_FALSE(logbook.Load(StatusBarProgress())) << c.what;
    ASSERT_FALSE(BoxTexts().empty()) << c.what;
    EXPECT_NE(BoxTexts()[0].find(c.site), std::string::npos) << c.what << ": " << BoxTexts()[0];
  }
  // A flight-file link past the end of the file, or to something that is no flight-file block,
  // is corrupt data and reads as no text.
  for (LONG link : {0x7FFFFF00, 42, -7}) {
    std::string bad = sound;
    // The first record starts at 52 and its flight-file link is 4 bytes in, so bytes 56 to 59 are
    // replaced.
    bad.replace(52 + 4, 4, Le32({link}));
    WriteBytes(path_, bad);
    platform::testing::ResetHarness();
    FLogbook logbook(path_.c_str());
    // Loading still succeeds: a bad link costs one text, not the logbook, and is reported when
    // that text is asked for.
    ASSERT_TRUE(logbook.Load(StatusBarProgress()));
    EXPECT_EQ(logbook.GetFlightFileAt(1), "") << link;
    std::unique_ptr<FLogbookEntry> entry(logbook.GetRecordAt(1, FALSE));
    EXPECT_EQ(entry->GetFlightFile(), "") << link;
    ASSERT_FALSE(BoxTexts().empty()) << link;
    EXPECT_NE(BoxTexts()[0].find("LbkEnt:RdTxt:E001"), std::string::npos) << BoxTexts()[0];
  }
}

TEST_F(LogbookFile, TypeSummariesLeadTheTableAsTriples) {
  auto logbook = Reopened();
  EXPECT_EQ(logbook->GetFirstEntryNumber(), 0);
  for (const char* type : {"Ka8", "Duo Discus"}) {
    auto summary = std::make_unique<FTypeExperienceSummary>(0, type, logbook.get());
    summary->SetTotals("P1", 10, 600, 100.0);
    summary->SetTotals("P1I", 5, 300, 50.0);
    summary->SetTotals("P2", 2, 120, 0.0);
    // Each summary is stored as three records, P1, P1I and P2. Two types fill numbers 1 to 6, so
    // the first flight gets number 7.
    ASSERT_TRUE(logbook->InsertSummary(std::move(summary))) << type;
  }
  EXPECT_EQ(logbook->GetFirstEntryNumber(), 0) << "summaries alone";
  // With no flight stored the last entry date falls back on today, although GetLastEntry gives
  // null.
  EXPECT_EQ(logbook->GetLastEntryDate(), FToday().GetDigits());
  EXPECT_EQ(logbook->GetLastEntry(FALSE), nullptr);
  ASSERT_TRUE(logbook->InsertEntry(MakeEntry("20170601", "LS4")));
  EXPECT_EQ(logbook->GetFirstEntryNumber(), 7);

  // Another letter case is the same type: refused, nothing stored.
  platform::testing::ResetHarness();
  EXPECT_FALSE(logbook->InsertSummary(std::make_unique<FTypeExperienceSummary>(0, "KA8", logbook.get())));
  EXPECT_NE(BoxTexts().at(0).find("Lbk:InsrtSmry:E001"), std::string::npos);
  EXPECT_EQ(logbook->CountRecords(), 7);

  // Edited and merged in the file; read back after reopening.
  const LONG duo = logbook->FindSummary("duo discus");
  // The search ignores letter case. Duo Discus follows Ka8 as it was inserted, so the groups are
  // not in alphabetical order.
  ASSERT_EQ(duo, 4);
  auto edited = std::make_unique<FTypeExperienceSummary>(duo, "renamed", logbook.get());
  EXPECT_EQ(edited->GetName(), "Duo Discus") << "a stored group keeps its type";
  // SetTotals overwrites: P2 becomes 20 and not 22, and P1, which is not set here, keeps its 10
  // flights.
  edited->SetTotals("P2", 20, 1200, 0.0);
  ASSERT_TRUE(logbook->ReplaceSummary(std::move(edited)));
  auto more = std::make_unique<FTypeExperienceSummary>(0, "ka8", nullptr);
  EXPECT_FALSE(more->HasAllRoles()) << "no logbook given and none in the application";
  more = std::make_unique<FTypeExperienceSummary>(0, "ka8", logbook.get());
  more->SetTotals("P1", 1, 30, 5.0);
  // Merging adds where replacing overwrites. P1 of Ka8 goes from 10, 600 and 100.0 to 11, 630 and
  // 105.0, as checked after reopening.
  EXPECT_EQ(logbook->MergeSummary(std::move(more)), FLogbook::kMergeAdded);
  more = std::make_unique<FTypeExperienceSummary>(0, "ASK21", logbook.get());
  EXPECT_EQ(logbook->MergeSummary(std::move(more)), FLogbook::kMergeInserted);

  // The new logbook is loaded before the assignment destroys the old one, so this passes only if
  // the changes were already written and not left for the destructor.
  logbook = Reopened();
  // Three groups of three records put the first flight at number 10.
  EXPECT_EQ(logbook->GetFirstEntryNumber(), 10);
  FTypeExperienceSummary ka8(logbook->FindSummary("Ka8"), "", logbook.get());
  ASSERT_TRUE(ka8.HasAllRoles());
  EXPECT_EQ(ka8.GetRole("P1")->GetFlightCount(), 11);
  EXPECT_EQ(ka8.GetRole("P1")->GetDuration(), 630);
  EXPECT_DOUBLE_EQ(ka8.GetRole("P1")->GetDistance(), 105.0);
  EXPECT_TRUE(ka8.GetRole("P1I")->IsInstructing());
  FTypeExperienceSummary stored(4, "", logbook.get());
  EXPECT_EQ(stored.GetRole("P2")->GetFlightCount(), 20);
  EXPECT_EQ(stored.GetRole("P1")->GetFlightCount(), 10);
  // Ka8, Duo Discus and ASK21 from the summaries, and LS4 from the flight.
  EXPECT_EQ(logbook->GetValues(LogbookFieldId::kGliderType).GetCount(), 4);
}

TEST_F(LogbookFile, ADamagedGroupIsNeitherReplacedNorHalfLoaded) {
  auto logbook = Reopened();
  // "P1" of Ka8 followed by a P1I record of another type.
  ASSERT_TRUE(logbook->InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 1, 1, 0, TRUE, FALSE)));
  ASSERT_TRUE(logbook->InsertEntry(std::make_unique<FLogbookEntry>("Duo", 1, 1, 0, TRUE, TRUE)));
  ASSERT_TRUE(logbook->InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 1, 1, 0, FALSE, FALSE)));
  platform::testing::ResetHarness();
  // Loading stops at the record of the wrong type: the roles read before it stay, the others
  // remain null.
  auto group = std::make_unique<FTypeExperienceSummary>(1, "", logbook.get());
  EXPECT_NE(BoxTexts().at(0).find("TypExpxSum:Cstr:E002C"), std::string::npos);
  EXPECT_NE(group->GetRole("P1"), nullptr);
  EXPECT_EQ(group->GetRole("P1I"), nullptr);
  group->SetTotals("P1I", 99, 99, 99.0);  // a missing role: nothing
  platform::testing::ResetHarness();
  EXPECT_FALSE(logbook->ReplaceSummary(std::move(group)));
  EXPECT_NE(BoxTexts().at(0).find("Lbk:RepSmry:E001C"), std::string::npos);
  // A whole summary over the damaged group is refused too.
  auto whole = std::make_unique<FTypeExperienceSummary>(0, "Ka8", logbook.get());
  // Points a complete summary at record 1 as if it had been loaded from there. The refusal must
  // then come from checking the stored group, not from a role missing in the new one.
  whole->SetId(1);
  whole->SetTotals("P1", 50, 50, 50.0);
  EXPECT_FALSE(logbook->ReplaceSummary(std::move(whole)));
  std::unique_ptr<FLogbookEntry> first(logbook->GetRecordAt(1, FALSE));
  EXPECT_EQ(first->GetFlightCount(), 1) << "nothing replaced";
}

TEST_F(LogbookFile, ValueListsHoldEachValueOnceInOrder) {
  auto logbook = Reopened();
  ASSERT_TRUE(logbook->InsertSummary(std::make_unique<FTypeExperienceSummary>(0, "Ka8", logbook.get())));
  // W occurs twice and must be listed once. The summary inserted above has no launch type or site,
  // and no empty text appears for it in either list.
  for (const char* launch : {"W", "A", "W", "S"}) {
    auto entry = MakeEntry("20170601", "LS4");
    entry->SetLaunchType(launch);
    entry->SetLaunchSite(launch[0] == 'W' ? "Lasham" : "Dunstable");
    ASSERT_TRUE(logbook->InsertEntry(std::move(entry)));
  }
  auto texts = [](const FStringList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(list.GetCount()); ++i) out.push_back(list.GetAt(i).str());
    return out;
  };
  EXPECT_EQ(texts(logbook->GetValues(LogbookFieldId::kLaunchType)), (std::vector<std::string>{"A", "S", "W"}));
  EXPECT_EQ(texts(logbook->GetValues(LogbookFieldId::kLaunchSite)), (std::vector<std::string>{"Dunstable", "Lasham"}));
  EXPECT_EQ(texts(logbook->GetValues(LogbookFieldId::kCrewCapacity)), (std::vector<std::string>{"P1", "P2"}));
  // All flights are in June, yet there are twelve values: the months are a fixed list and not
  // gathered from the records.
  EXPECT_EQ(logbook->GetValues(LogbookFieldId::kMonth).GetCount(), 12);
  platform::testing::ResetHarness();
  // An unknown field number gives an empty list and exactly one message.
  EXPECT_EQ(logbook->GetValues(1999).GetCount(), 0);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("Lbk:GetVals:E001"), std::string::npos);
}

TEST_F(LogbookFile, InsertsBeforeTheBrowseSelectionMoveIt) {
  auto logbook = Reopened();
  for (const char* date : {"20170601", "20170702", "20170803"}) ASSERT_TRUE(logbook->InsertEntry(Tagged(date, "")));
  logbook->SetBrowsePosition(1, 2, FALSE);
  ASSERT_TRUE(logbook->InsertEntry(Tagged("20170901", "")));  // after: stays
  EXPECT_EQ(logbook->GetBrowseSelection(), 2);
  ASSERT_TRUE(logbook->InsertEntry(Tagged("20170701", "")));  // gets number 2: both move
  EXPECT_EQ(logbook->GetBrowseSelection(), 3);
  // Record 1 lies before the insertion and keeps its number, yet the top moves too. Both shift by
  // one, so the selection keeps its distance from the top of the view.
  EXPECT_EQ(logbook->GetBrowseTop(), 2);
}

}  // namespace
