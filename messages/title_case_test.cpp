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

TEST(LabelledText, ColonAndColumn) {
  EXPECT_EQ(StrLabelled("Distance", "312 km", false), "Distance: 312 km");
  EXPECT_EQ(StrLabelled("Distance", "312 km", false, 14), "Distance:     312 km");
  EXPECT_EQ(StrLabelled("", "v", false), " v");
  EXPECT_EQ(StrLabelled("   ", "v", false), "    v");  // no colon after white space
  EXPECT_EQ(StrLabelled("Time:", "v", false), "Time:: v");
  EXPECT_EQ(StrLabelled("Long label", "v", false, 3), "Long label:v");  // nothing is cut
  EXPECT_EQ(StrLabelledNumber("igc count", 101, true), "igc Count: 101");
  EXPECT_EQ(StrLabelledNumberFromId(21000, 7, true), "Count: 7");
  // The column counts characters, not bytes.
  EXPECT_EQ(StrLabelled("\xC3\xA9t\xC3\xA9", "v", false, 6), "\xC3\xA9t\xC3\xA9:  v");
}
