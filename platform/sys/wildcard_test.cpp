/*
 * Runs a table of name and pattern pairs through MatchesWildcard, covering case, accented letters,
 * empty texts and backtracking over stars, then checks HasWildcards once each way.
 */
#include "platform/sys/wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, StarsAndQuestionMarksWithoutRegardToCase) {
  // "aaa" fails "*a*b" because the last star runs out of name, and "a.cup" fails "*.cu" because a
  // pattern must cover the whole name.
  struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"flight.igc", "*.IGC", true},   {"FLIGHT.IGC", "*.igc", true},   {"flight.igc.bak", "*.igc", false},
      {"title.tar.gz", "*.gz", true},  {"title.tar.gz", "*.tar.*", true}, {"README", "*.*", true},
      {"README", "READ*.*", true},     {"a.b", "*.*", true},            {"abc", "a?c", true},
      {"ac", "a?c", false},            {"abbc", "a?c", false},          {"été.txt", "?t?.TXT", true},
      {"ÉTÉ.txt", "été.txt", true},    {"", "*", true},                 {"x", "", false},
      {"aaab", "*a*b", true},          {"aaa", "*a*b", false},          {"a.cup", "*.cu", false},
      {"one.txt", "one.txt", true},    {"one.txt", "one", false},
  };
  for (auto c : cases) EXPECT_EQ(platform::MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
  EXPECT_TRUE(platform::HasWildcards("*.x"));
  EXPECT_FALSE(platform::HasWildcards("plain.x"));
}
