/*
 * Checks banner widths, then the helpers that overlay, join and trim texts, by comparing fixed
 * results.
 */
#include "messages/str_framed_line.h"

#include <gtest/gtest.h>

#include "messages/str_build.h"
#include "messages/str_edit.h"

TEST(FramedLine, BannersOfAWidth) {
  // 4 + 1 + 13 + 1 + 4 characters make exactly 23, so no padding is added.
  EXPECT_EQ(StrFramedLine("Flight import", 23), "//// Flight import ////");
  EXPECT_EQ(StrFramedLine("Flight import", 30), "//// Flight import        ////");
  EXPECT_EQ(StrFramedLine("////", 6), "//////");
  EXPECT_EQ(StrFramedLine("//// Flight import ////", 23), "//// Flight import ////");  // not doubled
  EXPECT_EQ(StrFramedLine("A long banner text", 10), "//// A long banner text ////");  // too long: no padding
}

TEST(FramedLine, NamesWithANumberOverTheirEnd) {
  EXPECT_EQ(StrOverlayEnd("Waypoint0000", "12"), "Waypoint0012");
  // An overlay longer than the text keeps its own end, cut to the text's two characters.
  EXPECT_EQ(StrOverlayEnd("AB", "12345"), "45");
  EXPECT_EQ(StrOverlayEnd("", "12"), "");
  // The two-byte letter ahead of the overlaid end must come through whole.
  EXPECT_EQ(StrOverlayEnd("Z\xC3\xBCrich00", "7"), "Z\xC3\xBCrich07");
  EXPECT_EQ(StrNumberedName("Waypoint0000", 12), "Waypoint0012");
  EXPECT_EQ(StrNumberedName("TP", 12345), "45");  // as many characters as the name has
  EXPECT_EQ(StrKeyValue("Key", "v"), "Key=v");
  CString text = "a";
  EXPECT_EQ(StrAppendParagraph(text, "b"), "a\r\nb\r\n");
  EXPECT_EQ(StrFromTextTrimmed("  padded \t"), "padded");
  EXPECT_EQ(StrFromTextTrimmed(nullptr), "");
}
