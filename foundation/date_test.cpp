// Dates: pictures, formatting, parsing and validation, with the clock in 2016 where two-digit
// years need a century.
#include "foundation/date.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "foundation/date_picture.h"
#include "foundation/test_clock.h"
#include "messages/str_build.h"
#include "messages/test_run.h"
#include "platform/core/clock.h"
#include "platform/core/time_value.h"
#include "foundation/string_ids.h"

namespace {

using Date = ClockIn2016;

// Flattens a picture's list into pairs of id and name, so that a test can compare the whole list
// with an expected P. The loop header has no step because GetNext moves pos on; an empty list
// gives an empty vector.
std::vector<std::pair<LONG, std::string>> Pieces(const CString& picture) {
  const FDatePicList list(picture);
  std::vector<std::pair<LONG, std::string>> pieces;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(list.GetNext(pos)));
    pieces.emplace_back(item->GetId(), item->GetName().str());
  }
  return pieces;
}

using P = std::vector<std::pair<LONG, std::string>>;

// Hands back the date as Parse left it, with its flags and with digits that may not validate.
// FromTextAndPicture turns such a date into the undefined one, so tests that look at flags or
// refused digits come through here.
FDate Parsed(const char* text, const char* picture) {
  FDate date;
  date.Parse(text, picture);
  return date;
}

}  // namespace

TEST_F(Date, PicturesReadIntoPieces) {
  EXPECT_EQ(Pieces("dd/mm/yyyy"), (P{{5, "dd"}, {10, "/"}, {6, "mm"}, {10, "/"}, {7, "yyyy"}}));
  EXPECT_EQ(Pieces("d mon yy"), (P{{3, "d"}, {10, " "}, {9, "mon"}, {10, " "}, {8, "yy"}}));
  EXPECT_EQ(Pieces("DDMMYYYY"), (P{{5, "dd"}, {6, "mm"}, {7, "yyyy"}}));
  // Neighbouring literal characters gather into one item, the blank included, so "on " is a single
  // piece.
  EXPECT_EQ(Pieces("on dd."), (P{{10, "on "}, {5, "dd"}, {10, "."}}));
  // A fixed-width "mm" follows the "d", so the list holds the marker and its fault and none of the
  // pieces that could be read.
  EXPECT_EQ(Pieces("dmmyy"), (P{{11, ""}, {9502, "d"}}));
  // Ending the picture with "m" is allowed; the fault comes from the "yyyy" in front of it, which
  // is neither a literal, "mon" nor the start.
  EXPECT_EQ(Pieces("yyyym"), (P{{11, ""}, {9502, "m"}}));
  EXPECT_EQ(Pieces("dmmdyy"), (P{{11, ""}, {9502, "d"}}));  // once per name
  EXPECT_TRUE(Pieces("").empty());
  // A long picture is walked once; its pieces are those of its parts.
  std::string picture;
  // Each "dd/" gives two pieces, so 4000 of them make 8000, and the last slash stands at index
  // 7999.
  for (int i = 0; i < 4000; ++i) picture += "dd/";
  const P pieces = Pieces(picture.c_str());
  ASSERT_EQ(pieces.size(), 8000u);
  EXPECT_EQ(pieces[0], (std::pair<LONG, std::string>{5, "dd"}));
  EXPECT_EQ(pieces[7999], (std::pair<LONG, std::string>{10, "/"}));
  EXPECT_EQ(Pieces(std::string(12000, 'x').c_str()), (P{{10, std::string(12000, 'x')}}));
}

TEST_F(Date, Formatting) {
  const FDate date = FDate::FromNumbers(9, 5, 2016);
  // An empty picture and a faulty one such as "dmmyy" both give the eight stored digits, while a
  // picture without specifiers gives back its own text.
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {{"d/m/yy", "9/5/16"},          {"dd mon yyyy", "09 MAY 2016"}, {"", "20160509"},
               {"dmmyy", "20160509"},         {"yyyy-mm-dd", "2016-05-09"},  {"plain text", "plain text"}};
  for (const auto& c : cases) EXPECT_EQ(date.GetString(c.picture).str(), c.text) << c.picture;
  // Under a real picture the undefined date is empty text, but its stored form still shows eight
  // zeros.
  EXPECT_EQ(FDate().GetString("dd/mm/yy").str(), "");
  EXPECT_EQ(FDate().GetString("").str(), "00000000");

  EXPECT_EQ(date.FormatYearMonthDay('-').str(), "2016-05-09");
  EXPECT_EQ(date.FormatDayMonthYear('/').str(), "09/05/16");
  // No separator, and a digit that stands in for one only where neither side has it.
  EXPECT_EQ(date.FormatDayMonthYear(kStrNoSeparator).str(), "090516");
  // Between 09 and 05 the touching digits are 9 and 0, so the '0' is left out; between 05 and 16
  // they are 5 and 1, so it is written: 09, 05, 0, 16.
  EXPECT_EQ(date.FormatDayMonthYear('0').str(), "0905016");
  EXPECT_EQ(FDate().FormatDayMonthYear('.').str(), "00.00.00");
  EXPECT_EQ(date.FormatAmerican().str(), "05/09/16");
  EXPECT_EQ(date.GetShortDigits().str(), "160509");
  EXPECT_EQ(date.GetDayText(TRUE).str(), "9");
  EXPECT_EQ(date.GetYear(), 2016);
  // Room for exactly eight digits and no terminator, which is why the comparison below passes the
  // length.
  char buffer[8];
  date.CopyDigitsTo(buffer);
  EXPECT_EQ(std::string(buffer, 8), "20160509");

  // A month that is not one of the twelve writes "error" for its name.
  const FDate stored = FDate::FromTextAndPicture("20161300", "");
  EXPECT_FALSE(stored.IsDefined());
  FDate faulty;
  // Parse keeps the month 13 that FromTextAndPicture refuses above, so the formatter can be given
  // a month without a name.
  faulty.Parse("13/2016", "mm/yyyy");
  EXPECT_EQ(faulty.GetString("mon yyyy").str(), "error 2016");
}

TEST_F(Date, Comparisons) {
  const FDate early = FDate::FromNumbers(31, 12, 2015), late = FDate::FromNumbers(1, 1, 2016), none;
  EXPECT_TRUE(early.IsBefore(late));
  EXPECT_TRUE(late.IsAfter(early));
  EXPECT_TRUE(early.Equals(FDate::FromNumbers(31, 12, 2015)));
  // An undefined date does not equal even another undefined one, nor does it come before a defined
  // one; CompareToZeroDate is the check that recognises it.
  EXPECT_FALSE(none.Equals(FDate()));
  EXPECT_FALSE(none.IsBefore(late));
  EXPECT_TRUE(none.CompareToZeroDate());
  // A century year is a leap year only when 400 divides it: 2000 is one, 1900 is not.
  EXPECT_TRUE(IsLeapYear(2000) && IsLeapYear(2016));
  EXPECT_FALSE(IsLeapYear(1900) || IsLeapYear(2015));
}

TEST_F(Date, Parsing) {
  struct Case {
    const char* text;
    const char* picture;
    const char* digits;
    UINT message;
  } cases[] = {
      {"9/5/2016", "d/m/yyyy", "20160509", 0},
      {"09/05/16", "dd/mm/yy", "20160509", 0},
      {"09/05/26", "dd/mm/yy", "20260509", 0},
      {"09/05/27", "dd/mm/yy", "19270509", 0},  // more than 10 years ahead
      {"31/04/2016", "dd/mm/yyyy", "20160431", 9961},
      {"29/02/2015", "dd/mm/yyyy", "20150229", 9961},
      {"29 feb 2016", "dd mon yyyy", "20160229", 0},
      {"9/5/2016x", "d/m/yyyy", "20160509", 9514},
      {"1/2/2016", "dd/mm/yyyy", "00000000", 9962},  // every field fails its fixed width
      {"09 XYZ 2016", "dd mon yyyy", "20160009", 9962},
      {"9/5/2016", "dmmyyyy", "00000000", 9962},  // a faulty picture reads nothing
  };
  // Digits and message are checked apart because a refused date keeps what was read: "31/04/2016"
  // still holds 20160431 when Validate answers 9961, and "XYZ" leaves month 00 between a good day
  // and year.
  for (const auto& c : cases) {
    FDate date = Parsed(c.text, c.picture);
    EXPECT_EQ(date.GetDigits().str(), c.digits) << c.text;
    EXPECT_EQ(date.Validate(), c.message) << c.text;
  }
  // Text left over after the picture sets this flag alone; the digits read before it stay.
  EXPECT_EQ(Parsed("9/5/2016x", "d/m/yyyy").GetFlags(), kDateSpuriousText);
  // The mask looks at these three bits only, so other flags may be set as well.
  EXPECT_EQ(Parsed("1/2/2016", "dd/mm/yyyy").GetFlags() & (kDateDayNotNumeric | kDateMonthNotNumeric | kDateYearLength),
            kDateDayNotNumeric | kDateMonthNotNumeric | kDateYearLength);

  // Read back by a picture, a date that does not validate is undefined with no flags.
  EXPECT_EQ(FDate::FromTextAndPicture("09/05/27", "dd/mm/yy").GetDigits().str(), "19270509");
  const FDate invalid = FDate::FromTextAndPicture("31/04/2016", "dd/mm/yyyy");
  EXPECT_FALSE(invalid.IsDefined());
  EXPECT_EQ(invalid.GetFlags(), 0);
  // With an empty picture the text must be the eight stored digits, year first.
  EXPECT_EQ(FDate::FromTextAndPicture("20161231", "").GetDigits().str(), "20161231");
  EXPECT_FALSE(FDate::FromTextAndPicture("2016123", "").IsDefined());  // short stored digits
  EXPECT_FALSE(FDate::FromTextAndPicture("00000000", "").IsDefined());
}

TEST_F(Date, SettingFromParts) {
  FDate date;
  EXPECT_EQ(date.SetFromParts("29", "2", "2015", FALSE), 9961u);
  EXPECT_FALSE(date.IsDefined());
  EXPECT_EQ(date.SetFromParts("29", "2", "2016", FALSE), 0u);
  EXPECT_EQ(date.GetDigits().str(), "20160229");
  // All zeros is accepted as "no date": the message is 0, yet the date stays undefined.
  EXPECT_EQ(date.SetFromParts("00", "00", "0000", FALSE), 0u);
  EXPECT_FALSE(date.IsDefined());

  // Empty parts become day 1, month 1 and the clock's year. A one-digit year falls in the clock's
  // decade, so 9 gives 2019 and not 2009. A blank or a letter in a part clears the whole date, but
  // day 0 is kept as 00.
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    const char* digits;
  } cases[] = {{"", "", "", "20160101"},       {"5", "7", "9", "20190705"},   {"5", "7", "87", "19870705"},
               {"5", "7", "26", "20260705"},   {"5", "7", "27", "19270705"},  {"5", "12", "1999", "19991205"},
               {" 5", "7", "2016", "00000000"}, {"5", "7", "20x6", "00000000"}, {"0", "7", "2016", "20160700"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FDate::FromParts(c.day, c.month, c.year).GetDigits().str(), c.digits)
        << c.day << "/" << c.month << "/" << c.year;
  }

  // Separator 0 means undivided digits with the year first; with a real separator the day comes
  // first.
  EXPECT_EQ(FDate::FromText("20161231", 0).GetDigits().str(), "20161231");
  EXPECT_EQ(FDate::FromText("31.12.2016", '.').GetDigits().str(), "20161231");
  // Empty text gives the clock's day, not the undefined date.
  EXPECT_EQ(FDate::FromText("", '/').GetDigits().str(), "20160529");
  EXPECT_EQ(FReverseDate("2016/05/29", '/').GetDigits().str(), "20160529");
  EXPECT_EQ(FAmericanDate("5/29/16", '/').GetDigits().str(), "20160529");
  EXPECT_EQ(FToday().GetDigits().str(), "20160529");
  // The local date: 23:30 UTC is already the next day two hours east.
  EXPECT_EQ(FDate::FromTime(CTime(1464564600)).GetDigits().str(), "20160530");
}

TEST_F(Date, SixDigitDatesTakeTheCenturyOfTheirTwoDigitYear) {
  // The clock stands in 2016: years up to 26 are this century's.
  struct Case {
    int day, month, year;
    const char* digits;
    UINT message;
  } cases[] = {{29, 5, 16, "20160529", 0},  {5, 7, 26, "20260705", 0}, {5, 7, 27, "19270705", 0},
               {29, 2, 0, "20000229", 0},   {0, 7, 16, "20160700", 0}, {29, 2, 15, "00000000", kIdsDayOutOfRange},
               {1, 13, 16, "00000000", kIdsMonthOutOfRange}, {1, 0, 99, "00000000", kIdsMonthOutOfRange}};
  // Day 0 passes and is stored as 00, but month 0 is refused. A refused date ends as eight zeros:
  // 29/2/15 fails because 2015 has no such day, while 29/2/0 passes as 2000.
  for (const auto& c : cases) {
    FDate date;
    EXPECT_EQ(date.SetFromDayMonthShortYear(c.day, c.month, c.year), c.message) << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(date.GetDigits().str(), c.digits) << c.day << "/" << c.month << "/" << c.year;
  }
}

TEST_F(Date, CopiesTakeTheDigitsAndTheItem) {
  FDate date = FDate::FromNumbers(29, 2, 2016);
  date.SetName("leap");
  const FDate copy(date);
  FDate assigned = FDate::FromNumbers(1, 1, 2000);
  assigned = date;
  for (const FDate* made : std::initializer_list<const FDate*>{&copy, &assigned}) {
    EXPECT_EQ(made->GetDigits().str(), "20160229");
    EXPECT_EQ(made->GetName(), "leap");
  }
  // The reference makes the next line a self-assignment, which must leave the digits as they are.
  const FDate& same = date;
  date = same;
  EXPECT_EQ(date.GetDigits().str(), "20160229");
  // The undefined date stays undefined, and clears a defined one.
  assigned = FDate();
  EXPECT_FALSE(assigned.IsDefined());
  EXPECT_FALSE(FDate(FDate()).IsDefined());
}

TEST_F(Date, TwoDigitYearsWidenByTheLocalYearUntilItsLastHour) {
  // Sets the clock, which takes milliseconds, and returns the four-digit year that 27 widens to at
  // that moment.
  const auto widened = [](std::int64_t utcSeconds) {
    platform::SetFixedClock(utcSeconds * 1000);
    FDate date;
    date.SetFromDayMonthShortYear(5, 7, 27);
    return date.GetYearText(FALSE).str();
  };
  // Two hours east: 21:30 UTC on 31 December is the local year's last half hour.
  constexpr std::int64_t kLastHalfHour = 1483219800;
  // In local 2016 the limit is 2026, so 27 means 1927; once the local year is 2017 the limit is
  // 2027 and 27 falls inside it.
  EXPECT_EQ(widened(messages_testing::kFixedNow / 1000), "1927");
  EXPECT_EQ(widened(kLastHalfHour - 86400), "1927");
  EXPECT_EQ(widened(kLastHalfHour), "1927");
  // 22:30 UTC is still 31 December there but 00:30 on 1 January locally, so this fails if the year
  // is taken from UTC.
  EXPECT_EQ(widened(kLastHalfHour + 3600), "2027");
  // Set back, the clock is in the earlier year again.
  EXPECT_EQ(widened(kLastHalfHour - 3600), "1927");
}

TEST_F(Date, PartsThatAreNotDigitsFailTheDate) {
  // A refused month leaves "00", which the month check reports.
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    UINT message;
  } cases[] = {{"x", "5", "2016", 9958}, {"5", "x", "2016", 9962}, {"5", "5", "ab", 9960}, {"5", "5", "abcd", 9960}};
  // Each message names the part at fault, and a year of letters gives the same one whether it has
  // two characters or four.
  for (const auto& c : cases) {
    FDate date;
    EXPECT_EQ(date.SetFromParts(c.day, c.month, c.year, FALSE), c.message) << c.day << c.month << c.year;
    EXPECT_FALSE(date.IsDefined());
  }
}

TEST_F(Date, CopiesValidateAgain) {
  const FDate date = FDate::FromNumbers(29, 5, 2016);
  FDate copy(date);
  EXPECT_TRUE(copy.Equals(date));
  FDate assigned;
  assigned = date;
  EXPECT_EQ(assigned.GetDigits().str(), "20160529");
  assigned = FDate();
  EXPECT_FALSE(assigned.IsDefined());
  // Stored digits that do not validate copy as the undefined date.
  const FDate invalid = Parsed("31/04/2016", "dd/mm/yyyy");
  // The source holds 20160431, so a copy that took its digits unchecked would count as defined.
  EXPECT_FALSE(FDate(invalid).IsDefined());
}

TEST_F(Date, InvalidDateShowsItsMessageWhenAsked) {
  messages_testing::LoggedRun logged;
  FDate date;
  // The last argument asks for the message box; the same message number is returned with or
  // without it.
  EXPECT_EQ(date.SetFromParts("31", "4", "2016", TRUE), 9961u);
  const auto boxes = logged.app->Boxes();
  // Stops the test here when there is no box, since the next line reads the first one.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Day is outside the valid range.");
  EXPECT_EQ(logged.LogLines().back(), "Day is outside the valid range.");
}
