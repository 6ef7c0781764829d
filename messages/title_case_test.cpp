#include "messages/title_case.h"

#include <gtest/gtest.h>

#include "messages/labelled_text.h"

TEST(TitleCase, WordsSmallWordsAndKeptWords) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"flight duration", "Flight Duration"},
      {"TIME on task", "Time on Task"},
      {"igc file", "igc File"},  // in the keep list: as written
      {"wind speed in", "Wind Speed In"},  // a small word at the end is capitalised
      {"a flight to the hills", "a Flight To the Hills"},
      {"2nd A320 d'Arc", "2nd A320 d'Arc"},
      {"e-mail", "E-Mail"},
      {"  pointer list  ", "Pointer List"},
      {"chapter XIV", "Chapter XIV"},
      {"pilot's dr. (NOTE)", "Pilot's Dr. (Note)"},
      // Latin-1 letters are letters (text is UTF-8); other bytes keep a word as written.
      {"MÜNCHEN ÜBERLINGEN", "München Überlingen"},
      {"5×5 ÆRØ", "5×5 Ærø"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrTitleCaseKeepingText(c.text, kStrLabelKeepWords), c.expected) << c.text;
  }
  EXPECT_EQ(StrTitleCaseKeeping("igc file", nullptr), "Igc File");
  EXPECT_TRUE(StrIsAbbreviation("Dr."));
  EXPECT_FALSE(StrIsAbbreviation("."));
  EXPECT_FALSE(StrIsAbbreviation("D2."));
  EXPECT_TRUE(StrIsPossessive("pilot'S"));
  EXPECT_FALSE(StrIsPossessive("'s"));
}

TEST(TitleCase, SentencesCapitaliseEveryWordButTheSmallOnesAndTheFirstAlways) {
  EXPECT_EQ(StrTitleCaseSentence("  the  flight\tof the\r\nday "), "The Flight Of the Day");
  EXPECT_EQ(StrTitleCaseSentence("IGC FILE"), "Igc File");
  EXPECT_EQ(StrTitleCaseSentence(" \t "), "");
}

TEST(LabelledText, ColonAndColumn) {
  EXPECT_EQ(StrLabelled("Distance", "312 km", false), "Distance: 312 km");
  EXPECT_EQ(StrLabelled("Distance", "312 km", false, 14), "Distance:     312 km");
  EXPECT_EQ(StrLabelled("", "v", false), " v");
  EXPECT_EQ(StrLabelled("   ", "v", false), "    v");  // no colon after white space
  EXPECT_EQ(StrLabelled("Time:", "v", false), "Time:: v");
  EXPECT_EQ(StrLabelled("Long label", "v", false, 3), "Long label:v");  // nothing is cut
  EXPECT_EQ(StrLabelledNumber("igc count", 101, true), "igc Count: 101");
  EXPECT_EQ(StrLabelledNumberFromId(21000, 7, true), "Count: 7");
  EXPECT_EQ(StrLabelledDecimal("height", 312.5, "99990.0", true), "Height: 312.5");
  EXPECT_EQ(StrLabelledDecimal("height", 0.25, "", false), "height: 0.25");  // the value's own picture
  EXPECT_EQ(StrLabelledDecimalFromId(21000, 2.0, "90", true), "Count: 2");
  // The column counts characters, not bytes.
  EXPECT_EQ(StrLabelled("\xC3\xA9t\xC3\xA9", "v", false, 6), "\xC3\xA9t\xC3\xA9:  v");
}

TEST(LabelledText, AppendedLabelsAreFoundAgain) {
  CString text = "Report";
  StrAppendLabelledLine(text, 21000, "12");
  EXPECT_EQ(text, "Report\r\nCount: 12\r\n");
  StrAppendLabelled(text, 10344, "abc");
  EXPECT_EQ(text, "Report\r\nCount: 12\r\nString: abc ");
  EXPECT_EQ(StrFindLabelledValue(text, 21000), "12");
  EXPECT_EQ(StrFindLabelledValue(text, 10344), "abc ");
  EXPECT_EQ(StrFindLabelledValue(text, 10106), "");  // absent
}

TEST(TitleCase, WordReplacementsComeFirst) {
  // A replacement keeps its capitals only when it is also a kept word; kept words stay as written.
  EXPECT_EQ(StrTitleCase("gps alt in the ctr", "GPS,CTR", "(gps,GPS),(alt,altitude)"), "GPS Altitude in the ctr");
  EXPECT_EQ(StrTitleCase("qnh SETTING", "", "(QNH,QNH)"), "Qnh Setting");  // keys ignore case
  EXPECT_EQ(StrTitleCase("flight log", "", ""), "Flight Log");
  EXPECT_EQ(StrTitleCaseFromId(10344, "", "(string,text)"), "Text");
  EXPECT_EQ(StrTitleCaseFromIds(10106, 10344, "", ""), "Null String");
  EXPECT_EQ(StrTitleCaseWords("igc file", nullptr, nullptr), "Igc File");
}
