/*
 * Checks the prefix test with case and followers, and then the match flags one by one and
 * combined. Each table row names text, prefix, case flag, follower set and expected answer.
 */
#include "messages/str_prefix.h"

#include <gtest/gtest.h>

TEST(StrPrefix, StartsWithAndItsFollowers) {
  struct Case {
    const char* text;
    const char* prefix;
    bool caseSensitive;
    const char* followers;
    bool starts;
  } cases[] = {
      {"ABC", "ABC", true, "0123456789", true},  // equal texts need no follower
      {"ABC", "AB", true, "0123456789", false},
      {"AB1", "AB", true, "0123456789", true},
      {"ABC", "AB", true, "", true},
      {"abc", "AB", false, "", true},
      {"abc", "AB", true, "", false},
      {"", "A", true, "", false},
      {"A", "", true, "", false},
      {"AB", "ABC", true, "", false},
      {"Zürich", "ZÜ", false, "", true},  // Latin-1 letters fold too (text is UTF-8)
      {"Aé", "A", true, "é", true},       // a follower is a whole character
  };
  for (const auto& c : cases) {
    // Text and prefix are printed on failure to tell the rows apart.
    EXPECT_EQ(StrStartsWith(c.text, c.prefix, c.caseSensitive, c.followers), c.starts) << c.text << " / " << c.prefix;
  }
}

TEST(StrPrefix, MatchFlags) {
  // Without kStrMatchPrefix even a true prefix does not match.
  EXPECT_FALSE(StrMatchesPrefix("ASK21", "ASK", 0));
  // Case is ignored until kStrMatchExact is set, as the next check shows.
  EXPECT_TRUE(StrMatchesPrefix("ask21", "ASK", kStrMatchPrefix));
  EXPECT_FALSE(StrMatchesPrefix("ask21", "ASK", kStrMatchPrefix | kStrMatchExact));
  EXPECT_TRUE(StrMatchesPrefix("ASK21", "ASK", kStrMatchPrefix | kStrMatchDigitsAfter));
  EXPECT_TRUE(StrMatchesPrefix("ASK", "ASK", kStrMatchPrefix | kStrMatchDigitsAfter));
  // The letter behind the digits spoils the rest "21B".
  EXPECT_FALSE(StrMatchesPrefix("ASK21B", "ASK", kStrMatchPrefix | kStrMatchDigitsAfter));
}
