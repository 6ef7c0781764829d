#include "messages/plural.h"

#include <gtest/gtest.h>

TEST(Plural, EnglishEndingsInLowerCaseOnly) {
  const struct {
    const char* noun;
    const char* plural;
  } cases[] = {{"", ""},           {"class", "classes"}, {"box", "boxes"}, {"match", "matches"},
               {"city", "cities"}, {"y", "ies"},         {"day", "days"},  {"BUS", "BUSs"},
               {"Y", "Ys"},        {"item", "items"},    {"duo", "duos"}};
  for (const auto& c : cases) EXPECT_EQ(StrPlural(c.noun), c.plural) << c.noun;
}
