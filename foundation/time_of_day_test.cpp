// Times: pictures, setting, comparisons and arithmetic over midnight.
#include "foundation/time_of_day.h"

#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "messages/message_box.h"

namespace {

// Gives a defined time even for negative seconds, with the duration picture as its own.
FTime At(LONG seconds) { return FTime::FromSeconds(seconds); }

struct PictureCase {
  LONG seconds;
  const char* picture;
  const char* text;
};

// Taking the array by reference lets the compiler find its length. The seconds and picture are
// added to a failure, since all rows share this one check.
template <std::size_t N>
void ExpectPictures(const PictureCase (&cases)[N]) {
  for (const auto& c : cases) EXPECT_EQ(At(c.seconds).GetString(c.picture).str(), c.text) << c.seconds << " " << c.picture;
}

}  // namespace

TEST(Time, Pictures) {
  // Hidden parts are rounded in before the split: 5370 + 30 + 1800 is 7200, so 2 hours, while 5369
  // ends one second short and gives 1. The lowest value is written as a subtraction because
  // 2147483648 does not fit a 32-bit int.
  const PictureCase cases[] = {
      {0, "99999:90:00", "0:00"},
      {125, "99999:90:00", "2:05"},
      {600, "99999:90:00", "10:00"},
      {3725, "99999:90:00", "1:02:05"},
      {-125, "99999:90:00", "-:02:05"},  // the sign counts as a shown part
      {-3725, "99999:90:00", "-1:02:05"},
      {86400, "99999:90:00", "24:00:00"},
      {90000, "99999:90:00", "25:00:00"},
      {5370, "99999", "2"},  // + 30 and + 1800 for the hidden seconds and minutes
      {5369, "99999", "1"},
      {3629, "90:00", "1:00"},
      {3630, "90:00", "1:01"},
      {86400, "24:00:00", "0:00:00"},
      {47109, "24:00:00", "13:05:09"},
      {18429, "24:00:00", "5:07:09"},
      {47109, "24-00", "13-05"},
      {47130, "24-00", "13-06"},  // rounded to the minute
      {47109, "24:00:00  ", "13 : 05 : 09"},  // a blank anywhere joins with blanks
      {47109, "90_00_00", "13_05_09"},
      {-2147483647 - 1, "99999:90:00", "-596523:14:08"},  // widened, never cut
      {2147483647, "99999:90:00", "596523:14:07"},
  };
  ExpectPictures(cases);

  EXPECT_EQ(FTime().GetString("").str(), "--:--:--");
  // The own picture, else the duration picture.
  EXPECT_EQ(FTime(47109, 0, "", "24-00").GetString("").str(), "13-05");
  // Both the picture asked for and the time's own are empty here, which leaves the duration
  // picture.
  EXPECT_EQ(FTime(125, 0, "", "").GetString("").str(), "2:05");
  EXPECT_EQ(At(18429).Format24Hour().str(), "5:07:09");
}

// Pictures taken in turn, each back after another (a writer keeps the last picture's parts), with
// blank, decimal, quoted and foreign positions, empty and extra parts.
TEST(Time, PicturesInTurn) {
  // The order of the rows matters: "99999:90:00" returns after other pictures and must give its
  // full text each time. An empty hours position drops the 13 of 47109 but keeps the minus of
  // -125. With "24", 90000 s is taken modulo a day, which leaves 3600 s or "1"; the next row shows
  // the same seconds as 25 hours.
  const PictureCase cases[] = {
      {125, "22:00", "  :02"},         {-125, "22:00", "-  :02"},    {3725, "99999:90:00", "1:02:05"},
      {125, "2220:00", "   0:02"},     {3725, "22:00", " 1:02"},     {47109, "90.0:00", "13.0:05"},
      {-125, ":90:00", "-:02:05"},     {47109, ":90:00", "5:09"},    {47109, "90::00", "13"},
      {3600, "x9:00", "01:00"},        {125, "9x:00", "0:02"},       {47109, "\"90:00\"", "0013"},
      {90000, "24", "1"},              {90000, "99999:90:00", "25:00:00"}, {47109, "90:00:00:00", "13:05:09"},
      {47109, "24:00:00", "13:05:09"}, {-3725, "99999:90:00", "-1:02:05"},
  };
  ExpectPictures(cases);
}

TEST(Time, SetHMSAndTexts) {
  FTime time;
  // Hour 24 is accepted and is not turned into 0.
  EXPECT_EQ(time.SetHMS(24, 0, 0, FALSE), 86400);
  EXPECT_TRUE(time.IsDefined());
  // Each row breaks one part only, the last with a negative value.
  for (auto [h, m, s] : {std::tuple{25, 0, 0}, {12, 60, 0}, {12, 0, 60}, {-1, 0, 0}}) {
    // Starts out defined with other seconds, so the undefined state and the 0 below can only come
    // from SetHMS.
    FTime bad = At(100);
    EXPECT_EQ(bad.SetHMS(h, m, s, FALSE), h);  // the hours argument when no message was shown
    EXPECT_FALSE(bad.IsDefined());
    EXPECT_EQ(bad.GetSeconds(), 0);
    EXPECT_EQ(bad.GetString("").str(), "--:--:--");
  }

  EXPECT_EQ(FTime::FromText("13:05:09", TRUE).GetSeconds(), 47109);
  EXPECT_EQ(FTime::FromText("130509", FALSE).GetSeconds(), 47109);
  EXPECT_FALSE(FTime::FromText("13:75:09", TRUE).IsDefined());
  EXPECT_EQ(FTime::FromText("130509", FALSE).GetPicture().str(), "99999:90:00");
  // A pair that is not two digits is read as a decimal, a missing one as 0.
  EXPECT_EQ(FTime::FromText(" 90509", FALSE).GetSeconds(), 32709);
  EXPECT_EQ(FTime::FromText("1305", FALSE).GetSeconds(), 47100);

  // Parts need not have two digits and may have blanks around them: " 7 : 5 " is 7 * 3600 + 5 * 60
  // = 25500. The empty text is midnight and defined, not undefined.
  struct Clock {
    const char* text;
    char separator;
    LONG seconds;  // -1: undefined
  } clocks[] = {{"7.5.9", '.', 25509}, {"14:05", ':', 50700}, {"", ':', 0}, {"7:75", ':', -1}, {" 7 : 5 ", ':', 25500}};
  for (const auto& c : clocks) {
    FClockTime clock(c.text, c.separator);
    EXPECT_EQ(clock.IsDefined(), c.seconds >= 0) << c.text;
    // The seconds are compared for defined times only, as -1 is just a mark in the table.
    if (c.seconds >= 0) {
      EXPECT_EQ(clock.GetSeconds(), c.seconds) << c.text;
    }
  }
}

TEST(Time, InvalidTimeShowsItsMessageWhenAsked) {
  messages_testing::LoggedRun logged;
  FTime time;
  // With the message shown the result is 0; without it the hours, 12, would come back.
  EXPECT_EQ(time.SetHMS(12, 60, 0, TRUE), 0);
  const auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0420  Data error - invalid time-of-day");
  EXPECT_EQ(boxes[0].type, MB_ICONEXCLAMATION | MB_OK);
  EXPECT_EQ(boxes[0].helpId, 10066u);
  const auto lines = logged.LogLines();
  // Ensures that the index of the last line but one is valid; an empty line is expected there,
  // before the message.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "E0420  Data error - invalid time-of-day");
}

TEST(Time, ComparisonsLookAtTheState) {
  const FTime early = At(100), late = At(200), undefined;
  EXPECT_TRUE(early.IsBefore(late));
  EXPECT_TRUE(early.IsNotAfter(early));
  EXPECT_TRUE(late.IsAfter(early));
  EXPECT_TRUE(late.IsNotBefore(late));
  EXPECT_TRUE(early.Equals(At(100)));
  // Puts the undefined time against a defined one and against another undefined one, on either
  // side. Even two undefined times are not equal.
  for (const FTime* other : {&early, &undefined}) {
    EXPECT_FALSE(undefined.IsBefore(*other));
    EXPECT_FALSE(undefined.IsNotAfter(*other));
    EXPECT_FALSE(other->IsAfter(undefined));
    EXPECT_FALSE(other->Equals(undefined));
  }
  // Both undefined counts as no difference, so here Equals and NotEquals are both false.
  EXPECT_FALSE(undefined.NotEquals(FTime()));
  EXPECT_TRUE(undefined.NotEquals(early));
  EXPECT_TRUE(early.NotEquals(undefined));
  EXPECT_TRUE(early.NotEquals(late));
  EXPECT_FALSE(early.NotEquals(At(100)));
}

TEST(Time, ArithmeticOverMidnight) {
  const FTime beforeMidnight = At(86390), afterMidnight = At(10);
  EXPECT_EQ(afterMidnight.SecondsAfter(beforeMidnight), 20);
  // Asked the wrong way round, the answer is nearly a whole day, 86380, and not -20.
  EXPECT_EQ(beforeMidnight.SecondsAfter(afterMidnight), 86400 - 20);
  EXPECT_EQ(FTime().SecondsAfter(beforeMidnight), 0);
  EXPECT_EQ(afterMidnight.SecondsAfter(FTime()), 0);
  EXPECT_EQ(At(100).SecondsAfter(At(40)), 60);
  EXPECT_EQ(At(100).MinutesAfter(At(10)), 2);  // 90 s: half a minute rounds up
  EXPECT_EQ(At(89).GetMinutes(), 1);
  // Halves go away from zero: -1.5 minutes becomes -2, not -1.
  EXPECT_EQ(At(-90).GetMinutes(), -2);
  // Clock readings across the 32-bit wrap of 2038 stay one second apart.
  EXPECT_EQ(At(-2147483647 - 1).SecondsAfter(At(2147483647)), 1);

  EXPECT_EQ(At(3600).Plus(At(125)).GetSeconds(), 3725);
  // The difference is -125 s and stays negative; only SecondsAfter adds a day.
  EXPECT_EQ(At(100).Minus(At(225)).GetString("").str(), "-:02:05");
  EXPECT_TRUE(FTime().Minus(At(1)).IsDefined());  // durations ignore the states
  FTime moved = At(86390);
  moved.AddSeconds(20);
  EXPECT_EQ(moved.GetSeconds(), 86410);  // no wrap

  // 61 goes up to 120, which is then a multiple and stays until force moves it on to 180.
  // Truncating that by 100 gives 100.
  FTime rounded = At(61);
  EXPECT_EQ(rounded.RoundToMultiple(60, FALSE), 120);
  EXPECT_EQ(rounded.RoundToMultiple(60, FALSE), 120);
  EXPECT_EQ(rounded.RoundToMultiple(60, TRUE), 180);
  rounded.TruncateToMultiple(100);
  EXPECT_EQ(rounded.GetSeconds(), 100);
}

TEST(Time, DumpTracesStateSecondsAndTheClockText) {
  messages_testing::LoggedRun logged;
  FTime time = At(47109);
  EXPECT_EQ(time.Dump("detail"), "detail");
  const std::string line = logged.LogLines().back();
  // Searched for within the line, so the test does not depend on the description before it.
  EXPECT_NE(line.find("[0] [47109] '13:05:09'"), std::string::npos) << line;
  // A default time is traced with its raw state and seconds, while the clock text shows only
  // dashes.
  FTime().Dump("");
  EXPECT_NE(logged.LogLines().back().find("[-2] [-2147483648] '--:--:--'"), std::string::npos);
}
