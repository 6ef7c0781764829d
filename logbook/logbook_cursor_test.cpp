// Running totals: a cursor on a record holds everything before it, the flight count starting at
// 1, whether it got there by whole blocks or record by record.
#include "logbook/logbook_cursor.h"

#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "logbook/logbook.h"
#include "logbook/logbook_test_support.h"
#include "logbook/type_experience_summary.h"
#include "messages/test_log.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "ui/status_bar_progress.h"

namespace {

class LogbookCursor : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(logbook_.CreateFile()); }
  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
  // dir_ has to be declared before logbook_, whose path is built from it; in reverse order the
  // folder is also removed only after the logbook is gone.
  FLogbook logbook_{dir_.File("pilot.lbk").c_str()};
};

TEST_F(LogbookCursor, SerialsCountThePreviousExperienceAndEachEntrysFlights) {
  auto summary = std::make_unique<FTypeExperienceSummary>(0, "Ka8", &logbook_);
  summary->SetTotals("P1", 10, 100, 1.0);
  summary->SetTotals("P1I", 5, 50, 2.0);
  summary->SetTotals("P2", 2, 20, 4.0);
  ASSERT_TRUE(logbook_.InsertSummary(std::move(summary)));
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170601", "LS4", 3, 90, 50.0)));
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170602", "LS4", 1, 30, 0.5)));

  FLogbookCursor cursor(&logbook_);
  // The summary with three sets of totals takes records 1 to 3, so record 4 is the first entry.
  // Its serial is 1 + 10 + 5 + 2 = 18 and the minutes before it are 100 + 50 + 20 = 170.
  ASSERT_TRUE(cursor.MoveToRecord(4));
  EXPECT_EQ(cursor.GetSerial(), 18);
  EXPECT_EQ(cursor.GetTotals().Duration, 170);
  std::unique_ptr<FLogbookEntry> entry(cursor.GetEntry());
  EXPECT_EQ(entry->GetSerial(), 18);
  // Leaving record 4 adds its 3 flights and 50 km: 18 + 3 = 21, and 1 + 2 + 4 + 50 = 57.
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetSerial(), 21);
  EXPECT_DOUBLE_EQ(cursor.GetTotals().Distance, 57.0);
  // Records fetched from the logbook carry their serial too.
  entry.reset(logbook_.GetRecordAt(5, FALSE));
  EXPECT_EQ(entry->GetSerial(), 21);

  EXPECT_FALSE(cursor.MoveToRecordOrEnd(0));
  EXPECT_TRUE(cursor.IsUnpositioned());
  // The previous 17 flights, the entries' 3 and 1, and the starting 1 make 22; the minutes are 170
  // + 90 + 30 = 290.
  EXPECT_EQ(cursor.GetSerial(), 17 + 3 + 1 + 1);
  EXPECT_EQ(cursor.GetTotals().Duration, 290);
  EXPECT_EQ(cursor.GetEntry(), nullptr);
}

TEST_F(LogbookCursor, ADamagedSummaryIsNamedOnLoadAndLeftOutOfTheTotals) {
  auto summary = std::make_unique<FTypeExperienceSummary>(0, "Ka8", &logbook_);
  summary->SetTotals("P1", 10, 100, 1.0);
  summary->SetTotals("P1I", 5, 50, 2.0);
  summary->SetTotals("P2", 2, 20, 4.0);
  ASSERT_TRUE(logbook_.InsertSummary(std::move(summary)));
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170601", "LS4", 3, 90, 50.0)));
  // The first record of the first block (at byte 52) gets minutes near the 32-bit limit.
  const std::string path = dir_.File("pilot.lbk");
  std::string bytes = ReadAll(path);
  LONG count;
  LONG minutes;
  // A summary record holds its flight count in its first four bytes and its minutes in the next
  // four. Both are kept from before the damage to work out the expected totals.
  std::memcpy(&count, bytes.data() + 52, sizeof count);
  std::memcpy(&minutes, bytes.data() + 56, sizeof minutes);
  // This is 647 below the largest 32-bit LONG. The other 160 minutes would still fit on top, so
  // the record is left out for its own value and not because the sum overflows.
  const LONG damaged = 2147483000;
  std::memcpy(bytes.data() + 56, &damaged, sizeof damaged);
  WriteBytes(path, bytes);
  // Boxes shown earlier are forgotten, so that the count of one below belongs to this load alone.
  platform::testing::ForgetShownMessageBoxes();
  const std::string log = dir_.File("log.txt");
  ASSERT_TRUE(started_.app.StartLog(log.c_str()));

  FLogbook reopened(path.c_str());
  ASSERT_TRUE(reopened.Load(StatusBarProgress()));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind("E0507", 0), 0u) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find("Lbk:Load:E001"), std::string::npos) << BoxTexts()[0];
  // The record is named in the error's detail line.
  EXPECT_NE(ReadAll(log).find("'Ka8'"), std::string::npos) << ReadAll(log);
  FLogbookCursor cursor(&reopened);
  EXPECT_FALSE(cursor.MoveToRecordOrEnd(0));
  // Subtracting the values read from the file makes the minutes and the serial independent of
  // which summary comes first; the distance below does rely on its being P1 with 1 km.
  EXPECT_EQ(cursor.GetTotals().Duration, 100 + 50 + 20 + 90 - minutes);
  EXPECT_EQ(cursor.GetSerial(), 1 + 10 + 5 + 2 + 3 - count);
  // Its distance stays out with the rest of it.
  EXPECT_DOUBLE_EQ(cursor.GetTotals().Distance, 2.0 + 4.0 + 50.0);
}

TEST_F(LogbookCursor, AnEntryNoRecordCanHoldIsNamedOnLoadAndLeftOutOfTheTotals) {
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170601", "LS4", 3, 90, 50.0)));
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170602", "ASW 20", 2, 45, 20.0)));
  const std::string path = dir_.File("pilot.lbk");
  const std::string sound = ReadAll(path);
  // The second record of the first block (at byte 52 + 142): its flags at 12, km at 16.
  const size_t at = 52 + 142;
  // Each case starts from a copy of the sound bytes, so it carries exactly one damaged field.
  const auto withDouble = [&](double km) {
    std::string bytes = sound;
    std::memcpy(bytes.data() + at + 16, &km, sizeof km);
    return bytes;
  };
  const auto withFlags = [&](LONG flags) {
    std::string bytes = sound;
    std::memcpy(bytes.data() + at + 12, &flags, sizeof flags);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"km 5.2e120", withDouble(5.2e120)},
               {"km -1e270", withDouble(-1e270)},
               {"km -0.5", withDouble(-0.5)},
               {"km not a number", withDouble(std::nan(""))},
               {"km infinite", withDouble(HUGE_VAL)},
               {"an unknown flag", withFlags(0x10000)}};
  // Every case must end with the same totals: the first entry's 3 flights, 90 minutes and 50 km
  // count, and the damaged entry's 2 flights and 45 minutes do not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, c.bytes);
    platform::testing::ForgetShownMessageBoxes();
    FLogbook reopened(path.c_str());
    ASSERT_TRUE(reopened.Load(StatusBarProgress()));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Lbk:Load:E001"), std::string::npos) << BoxTexts()[0];
    FLogbookCursor cursor(&reopened);
    EXPECT_FALSE(cursor.MoveToRecordOrEnd(0));
    EXPECT_EQ(cursor.GetSerial(), 1 + 3);
    EXPECT_EQ(cursor.GetTotals().Duration, 90);
    EXPECT_DOUBLE_EQ(cursor.GetTotals().Distance, 50.0);
  }
  // The sound file loads without a word.
  WriteBytes(path, sound);
  platform::testing::ForgetShownMessageBoxes();
  FLogbook reopened(path.c_str());
  ASSERT_TRUE(reopened.Load(StatusBarProgress()));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LogbookCursor, TheFirstEntryHasSerialOne) {
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170601", "LS4", 3)));
  ASSERT_TRUE(logbook_.InsertEntry(MakeEntry("20170602", "LS4", 1)));
  FLogbookCursor cursor(&logbook_);
  ASSERT_TRUE(cursor.MoveToRecord(1));
  EXPECT_EQ(cursor.GetSerial(), 1);
  // Leaving record 1 adds its 3 flights to the starting 1.
  ASSERT_TRUE(cursor.MoveToRecord(2));
  EXPECT_EQ(cursor.GetSerial(), 4);
}

TEST_F(LogbookCursor, PositioningByBlocksGivesTheTotalsOfSteppingRecordByRecord) {
  for (int i = 0; i < 150; ++i) {
    CString date;
    // Months of 28 days keep every date valid and ascending: i = 149 gives month 6 and day 10, so
    // 20170610.
    date.Format("2017%02d%02d", i / 28 + 1, i % 28 + 1);
    // Flights run 1, 2, 3, 4 and over again, and minutes and distance differ for each record, so a
    // record skipped or added twice shows in the totals. Quarters of a kilometre are exact in
    // binary, so the order of adding cannot change the sum.
    ASSERT_TRUE(logbook_.InsertEntry(MakeEntry(date, "LS4", i % 4 + 1, i, i * 0.25)));
  }
  // With three blocks, the later jumps have to pass whole blocks before they step inside the
  // target block.
  ASSERT_GE(logbook_.GetBlockCount(), 3);
  FLogbookCursor stepping(&logbook_);
  for (LONG number = 1; number <= 150; ++number) {
    ASSERT_TRUE(stepping.Next());
    // A new cursor for each number makes every jump start from no record, while the stepping
    // cursor goes on from where it stood.
    FLogbookCursor jumping(&logbook_);
    ASSERT_TRUE(jumping.MoveToRecord(number)) << number;
    EXPECT_EQ(jumping.GetSerial(), stepping.GetSerial()) << number;
    EXPECT_EQ(jumping.GetTotals().Duration, stepping.GetTotals().Duration) << number;
    EXPECT_DOUBLE_EQ(jumping.GetTotals().Distance, stepping.GetTotals().Distance) << number;
  }
  // NextBlock passes the rest of the block at once.
  FLogbookCursor byBlock(&logbook_);
  // NextBlock adds the whole block, so the start has to be its first record, where none of it has
  // been added yet.
  ASSERT_TRUE(byBlock.MoveToRecord(1));
  const LONG firstBlock = logbook_.GetFirstBlock()->GetCount();
  ASSERT_TRUE(byBlock.NextBlock());
  FLogbookCursor reference(&logbook_);
  ASSERT_TRUE(reference.MoveToRecord(firstBlock + 1));
  EXPECT_EQ(byBlock.GetRecordNumber(), firstBlock + 1);
  EXPECT_EQ(byBlock.GetSerial(), reference.GetSerial());
}

TEST_F(LogbookCursor, TheEntryCursorReadsRawFields) {
  ASSERT_TRUE(logbook_.InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 1, 1, 0, TRUE, TRUE)));
  // Record number 0 leaves the cursor on no record, which has to give 0 and an empty text instead
  // of reading bytes.
  FLogbookEntryCursor none(&logbook_, 0);
  EXPECT_EQ(none.GetRecordFlags(), 0);
  EXPECT_EQ(none.GetGliderType(), "");
  FLogbookEntryCursor first(&logbook_, 1);
  EXPECT_EQ(first.GetRecordFlags(), FLogbookEntry::kSummary | FLogbookEntry::kInstructing);
  EXPECT_EQ(first.GetGliderType(), "Ka8");
}

}  // namespace
