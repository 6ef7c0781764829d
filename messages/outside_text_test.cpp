#include "messages/outside_text.h"

#include <gtest/gtest.h>

namespace {

TEST(OutsideText, ValidUtf8StaysAndAnythingElseIsWindows1252) {
  struct Case {
    const char* text;
    const char* read;
  };
  for (const Case& c : {Case{"plain", "plain"}, Case{"Jos\xC3\xA9", "Jos\xC3\xA9"}, Case{"Jos\xE9", "Jos\xC3\xA9"},
                        Case{"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}, Case{"\x80 5", "\xE2\x82\xAC 5"},
                        Case{"cut \xE2\x82", "cut \xC3\xA2\xE2\x80\x9A"}, Case{"\xC0\xAF", "\xC3\x80\xC2\xAF"},
                        Case{"", ""}}) {
    EXPECT_EQ(StrFromOutside(c.text), c.read) << c.text;
  }
}

// Plain ASCII is passed eight bytes at a time: sequences that stand across such a run's edge,
// or are cut short at the text's end, are judged as byte by byte.
TEST(OutsideText, Utf8IsJudgedAcrossEightByteRuns) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"DP 52:10:30 N 001:07:00 W", true},
      {"AN 1234\xC3\x9CNCHEN", true},         // two bytes across the first run's edge
      {"AN 1234\xE2\x82\xAC after", true},     // three bytes across it
      {"AN 12345\xF0\x9F\x98\x80", true},      // four bytes just after a whole run
      {"\xC3\x9C then a long ASCII tail", true},  // runs taken again after a sequence
      {"AN M\xDCNCHEN", false},                // Windows-1252
      {"AN 1234567\xC3", false},               // cut short at the end
      {"AN 1234\xE2\x82 plain tail", false},    // a sequence broken by ASCII across the edge
      {"ABCDEFGH\x80", false},                 // a lone continuation byte after a run
  };
  for (const auto& c : cases) EXPECT_EQ(StrIsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
