// The logbook record: its byte layout by kind, fields set from text and read back, values by
// identifier.
#include "logbook/logbook_entry.h"

#include <cstring>

#include <gtest/gtest.h>

#include "foundation/date.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "foundation/test_clock.h"
#include "logbook/logbook_field_ids.h"
#include "messages/test_log.h"

namespace {

// The offsets are places in a plain byte array, so the value is copied out with memcpy instead of
// read through a LONG pointer, which would need an aligned address.
LONG LongAt(const FLogbookEntry& entry, int offset) {
  LONG value;
  std::memcpy(&value, entry.GetBytes() + offset, sizeof value);
  return value;
}

// Puts the low byte first, as the record layout has it, whatever the byte order of the machine:
// bytes 0x2C 0x01 give 300.
int WordAt(const FLogbookEntry& entry, int offset) { return entry.GetBytes()[offset] | (entry.GetBytes()[offset + 1] << 8); }

// The empty list none_ stands for "no conversion": fields set and read with it get no picture.
class LogbookEntry : public ClockIn2016 {
 protected:
  StartedApplication started_;
  const FStringList none_;
};

TEST_F(LogbookEntry, ANewEntryIsOneFlightTodayInP1WithoutTextLinks) {
  const FLogbookEntry entry(0);
  EXPECT_EQ(entry.GetDateDigits(), FToday().GetDigits());
  EXPECT_EQ(entry.GetFlightCount(), 1);
  EXPECT_EQ(entry.GetCrewCapacity(), "P1");
  EXPECT_EQ(entry.GetLaunchType(), "A");
  // The notes link, the flight-file link and the reserved value; -1 means none, so a zeroed record
  // would not do for an entry.
  for (int offset : {0, 4, 8}) EXPECT_EQ(LongAt(entry, offset), -1) << offset;
  EXPECT_EQ(entry.GetRecordNumber(), 0);
  EXPECT_FALSE(entry.HasFlightFileLink());

  const FLogbookEntry summary(FLogbookEntry::kSummary);
  EXPECT_EQ(summary.GetDateDigits(), "00000000");
  // Offset 0 is the count in a summary, so the -1 that an entry starts with there must not show up
  // as a number of flights.
  EXPECT_EQ(summary.GetFlightCount(), 0);
}

TEST_F(LogbookEntry, CountAndMinutesLiveWhereTheKindKeepsThem) {
  FLogbookEntry entry(0);
  entry.SetFlightCount(3);
  entry.SetDuration(125);
  EXPECT_EQ(WordAt(entry, 24), 3);
  EXPECT_EQ(WordAt(entry, 26), 125);
  EXPECT_EQ(LongAt(entry, 0), -1) << "the notes link stays";

  // Made from type totals: P2 not instructing, 300 flights of 70000 minutes.
  const FLogbookEntry summary("Ka8", 300, 70000, 1234.5, FALSE, FALSE);
  EXPECT_EQ(summary.GetRecordFlags(), FLogbookEntry::kSummary);
  EXPECT_EQ(summary.GetCrewCapacity(), "P2");
  EXPECT_EQ(LongAt(summary, 0), 300);
  // 70000 is above 65535, the most a uint16 holds; in the 16-bit place of an entry it would wrap
  // to 4464. This proves that the 32-bit place is used.
  EXPECT_EQ(LongAt(summary, 4), 70000);
  EXPECT_EQ(LongAt(summary, 8), -1);
  EXPECT_EQ(WordAt(summary, 26), 0) << "a summary never reads offset 26";
  EXPECT_EQ(summary.GetDuration(), 70000);
  EXPECT_DOUBLE_EQ(summary.GetDistance(), 1234.5);
  EXPECT_EQ(summary.GetKey(), "00000000");
  // Pilot in command and instructing: the flags are 2 | 1 = 3. The summary above, not instructing,
  // has just 2.
  EXPECT_EQ(FLogbookEntry("Duo", 1, 2, 0, TRUE, TRUE).GetRecordFlags(), FLogbookEntry::kSummary | FLogbookEntry::kInstructing);
}

TEST_F(LogbookEntry, FieldTextsAreCheckedStoredAndReadBack) {
  // Fields are given by their number in the record format. The results are 0 taken, 1 invalid and
  // 3 cut. Fields 10 and 14 are answered with "taken" although they read back empty, so a result
  // of 0 does not prove that something was stored.
  struct Case {
    int field;
    const char* text;
    BOOL summary;
    int result;
    const char* readBack;  // null: not read back
  } cases[] = {
      {3, "I,S", FALSE, 0, "I,S"},
      {3, "", FALSE, 0, ""},
      {3, "I,X", FALSE, 1, nullptr},
      {4, "20170704", FALSE, 0, "20170704"},
      {4, "00000000", FALSE, 1, nullptr},
      {4, "2017x704", FALSE, 1, nullptr},
      {5, "65535", FALSE, 0, "65535"},
      {5, "65536", FALSE, 1, nullptr},
      {5, "65536", TRUE, 0, "65536"},
      {5, "12a", FALSE, 1, nullptr},
      {5, "", TRUE, 1, nullptr},
      {5, "-3", TRUE, 1, nullptr},
      {6, "90", FALSE, 0, "90"},
      {7, "p2", FALSE, 0, "P2"},
      {7, "P3", FALSE, 1, nullptr},
      {12, "w", FALSE, 0, "W"},
      {12, "X", FALSE, 1, nullptr},
      {8, "ABCDEFGHIJKLMNOPQRSTUVWX", FALSE, 0, "ABCDEFGHIJKLMNOPQRSTUVWX"},
      {8, "ABCDEFGHIJKLMNOPQRSTUVWXY", FALSE, 3, "ABCDEFGHIJKLMNOPQRSTUVWX"},
      // A cut at 24 bytes would split the "é" that starts at byte 23.
      {8, "ABCDEFGHIJKLMNOPQRSTUVW\xC3\xA9", FALSE, 3, "ABCDEFGHIJKLMNOPQRSTUVW"},
      {9, "D-1234", FALSE, 0, "D-1234"},
      {11, "Lasham", FALSE, 0, "Lasham"},
      {13, "12.5", FALSE, 0, "12.5"},
      {13, "12,5", FALSE, 1, nullptr},
      {13, "-.", FALSE, 1, nullptr},
      {15, "300 km triangle", FALSE, 0, "300 km triangle"},
      {16, "/home/pilot/flights/a.igc", FALSE, 0, "/home/pilot/flights/a.igc"},
      {16, "c:\\flights\\a.igc", FALSE, 0, "c:\\flights\\a.igc"},
      {16, "/home/pilot/a?.igc", FALSE, 1, nullptr},
      {17, "lift (weak)", FALSE, 0, "lift (weak)"},
      {10, "G-ABCD", FALSE, 0, ""},
      {14, "done", FALSE, 0, ""},
  };
  for (const Case& c : cases) {
    // The kind of record sets the range of a number: a count of 65536 is refused for an entry,
    // which has 16 bits for it, and taken for a summary, which has 32.
    FLogbookEntry entry(c.summary ? FLogbookEntry::kSummary : 0);
    // Kept so that a refused text can be shown to leave the field as it was, default values
    // included.
    const CString before = entry.GetFieldText(c.field, none_);
    EXPECT_EQ(entry.SetFieldText(c.field, c.text, none_), c.result) << c.field << " " << c.text;
    const CString after = entry.GetFieldText(c.field, none_);
    if (c.readBack)
      EXPECT_EQ(after, c.readBack) << c.field << " " << c.text;
    else
      EXPECT_EQ(after, before) << "an invalid text changes nothing: " << c.field << " " << c.text;
  }
}

TEST_F(LogbookEntry, PicturesOfTheConversionListFormatAndReadFields) {
  FLogbookEntry entry(0);
  // The split gives "date", "4" and "dd/mm/yyyy"; the picture is looked for at index 2, so the two
  // places before it must be there.
  const FStringList dates = FStringList::SplitAtChar("date,4,dd/mm/yyyy", ',', FALSE);
  ASSERT_EQ(entry.SetFieldText(4, "04/07/2017", dates), FLogbookEntry::kFieldTaken);
  EXPECT_EQ(entry.GetDateDigits(), "20170704");
  EXPECT_EQ(entry.GetFieldText(4, dates), "04/07/2017");
  entry.SetDistance(12.5);
  // The picture sets the number of decimals: 12.5 comes out as "12.50".
  EXPECT_EQ(entry.GetFieldText(13, FStringList::SplitAtChar("km,13,99990.90", ',', FALSE)), "12.50");
}

TEST_F(LogbookEntry, ValuesByIdentifier) {
  FLogbookEntry entry(0);
  entry.SetDateDigits("20170904");
  entry.SetDistance(12.5);
  entry.SetDuration(125);
  entry.SetLaunchSite("Lasham");
  // MakeValue hands over a new decimal that the caller deletes, hence the unique_ptr.
  const std::unique_ptr<FDecimal> metres(entry.MakeValue(LogbookFieldId::kDistance));
  // The record keeps kilometres but the value is in metres: 12.5 * 1000 = 12500.
  EXPECT_DOUBLE_EQ(metres->GetValue(), 12500.0);
  // September is shortened to four letters, while March below has three; a fixed cut at three
  // would fail here.
  EXPECT_EQ(entry.GetTextById(LogbookFieldId::kMonth), "Sept");
  entry.SetDateDigits("20170304");
  EXPECT_EQ(entry.GetTextById(LogbookFieldId::kMonth), "Mar");
  EXPECT_EQ(entry.GetTextById(LogbookFieldId::kYear), "2017");
  // On 4 March the day and the month differ and both are below 13, so a swapped order would show.
  EXPECT_EQ(entry.GetTextById(LogbookFieldId::kShortDate), "04/03/17");
  EXPECT_EQ(entry.GetTextById(LogbookFieldId::kSiteColumn), "Lasham");
  EXPECT_EQ(entry.GetTextById(9999), "");
  // 125 minutes are 2 hours and 5 minutes; an empty picture gives hours, minutes and seconds.
  EXPECT_EQ(entry.GetTime(LogbookFieldId::kDuration).GetString(CString()), "2:05:00");

  entry.SetSerial(41);
  std::unique_ptr<FDecimal> serial(entry.MakeValue(LogbookFieldId::kSerial));
  EXPECT_EQ(serial->GetString(CString()), "41");
  // The serial is the decimal's value and the flight count its text, which is filled in once the
  // entry stands for more than one flight.
  EXPECT_EQ(serial->GetText(), "") << "one flight: no count beside the serial";
  entry.SetFlightCount(3);
  serial.reset(entry.MakeValue(LogbookFieldId::kSerial));
  EXPECT_EQ(serial->GetText(), "(3)");
}

TEST_F(LogbookEntry, ResetForNewEntryKeepsTheGliderLaunchAndCrew) {
  FLogbookEntry entry(0);
  // A date far from today, so that the check after the reset cannot pass by leaving the date
  // alone.
  entry.SetDateDigits("20100101");
  entry.SetGliderType("LS4");
  entry.SetLaunchType("W");
  entry.SetCrewCapacity("P2");
  entry.SetFlightCount(4);
  entry.SetDistance(300);
  entry.SetTaskName("Triangle");
  entry.SetNotes("good day");
  entry.SetFlightFile("/f/a.igc");
  entry.SetSerial(7);
  entry.ResetForNewEntry();
  EXPECT_EQ(entry.GetDateDigits(), FToday().GetDigits());
  EXPECT_EQ(entry.GetFlightCount(), 1);
  EXPECT_EQ(entry.GetDistance(), 0.0);
  EXPECT_EQ(entry.GetTaskName(), "");
  EXPECT_EQ(entry.GetNotes(), "");
  EXPECT_EQ(entry.GetFlightFile(), "");
  EXPECT_EQ(entry.GetSerial(), 0);
  EXPECT_EQ(entry.GetGliderType(), "LS4");
  EXPECT_EQ(entry.GetLaunchType(), "W");
  EXPECT_EQ(entry.GetCrewCapacity(), "P2");
}

}  // namespace
