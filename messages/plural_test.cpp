/*
 * Checks the plural endings and the count phrases against literal texts, some of them through
 * string-table ids.
 */
#include "messages/plural.h"

#include <gtest/gtest.h>

TEST(Plural, EnglishEndingsInLowerCaseOnly) {
  // "y" and "day" cover both sides of the vowel rule; "BUS" and "Y" show that capitals get a plain
  // "s".
  const struct {
    const char* noun;
    const char* plural;
  } cases[] = {{"", ""},           {"class", "classes"}, {"box", "boxes"}, {"match", "matches"},
               {"city", "cities"}, {"y", "ies"},         {"day", "days"},  {"BUS", "BUSs"},
               {"Y", "Ys"},        {"item", "items"},    {"duo", "duos"}};
  // The noun is streamed so that a failure names its row.
  for (const auto& c : cases) EXPECT_EQ(StrPlural(c.noun), c.plural) << c.noun;
}

TEST(Plural, CountPhrases) {
  EXPECT_EQ(StrCountPhrase(3, "flight", 12, true), "3 flights (of 12) are");
  EXPECT_EQ(StrCountPhrase(1, "flight", 0, false), "1 flight");
  EXPECT_EQ(StrCountPhrase(0, "flight", 0, false), "0 flights");
  EXPECT_EQ(StrCountPhrase(-1, "hour", 0, true), "-1 hour is");
  EXPECT_EQ(StrCountPhrase(1, "box", 5, true), "1 box (of 5) is");
  EXPECT_EQ(StrCountPhraseFromId(2, 21000, -3, false), "2 counts");  // a total of 0 or less adds nothing
  // Only the last noun takes the plural; the two texts before it stay as loaded.
  EXPECT_EQ(StrPluralPhraseFromIds(10106, 10344, 21000), "null string counts");
}
