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

}  // namespace
