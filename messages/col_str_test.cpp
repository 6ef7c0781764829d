/*
 * Checks the column texts by comparing whole results: centred, aligned, truncated and fitted, then
 * the widths that are refused. Only the last test sets up a LoggedRun, because it reads the boxes
 * and the log.
 */
#include "messages/col_str.h"

#include <string>

#include <gtest/gtest.h>

#include "messages/test_run.h"

TEST(ColStr, CentredColumns) {
  EXPECT_EQ(ColStrMakeString("AB", 5, '*'), "**AB*");
  EXPECT_EQ(ColStrMakeString("ABCDEFG", 5, '*'), "ABCDE");
  EXPECT_EQ(ColStrMakeString("", 3, '-'), "---");
  EXPECT_EQ(ColStrMakeString("AB", 0, '-'), "");
  EXPECT_EQ(ColStrMakeString("AB", -4, '-'), "");
  // Three characters in five bytes: the padding is 5 - 3 = 2, one dot on each side; counted in
  // bytes there would be none.
  EXPECT_EQ(ColStrMakeString("\xC3\xA9t\xC3\xA9", 5, '.'), ".\xC3\xA9t\xC3\xA9.");  // characters, not bytes
  EXPECT_EQ(ColStrMakeString("Z\xC3\xBCrich", 2, '.'), "Z\xC3\xBC");                 // never half a letter
  EXPECT_EQ(ColStrMake("AB", "12345", '*'), "**AB*");
  EXPECT_EQ(ColStrMakeFromId(10344, 8, '-'), "-string-");
  EXPECT_EQ(ColStrMakeFromId(10344, "1234567", '-'), "-string");
  EXPECT_EQ(ColStrMakeString("x", 1024, ' ').GetLength(), 1024);
}

TEST(ColStr, AlignedAndTruncatedColumns) {
  const struct {
    int width;
    int flags;
    const char* expected;
  } fits[] = {
      {3, 0x4, "ABC"}, {3, 0x1, "ABC"}, {5, 0x4, "  ABC"}, {5, 0x1, "ABC  "},
      {5, 0x5, " ABC "}, {5, 0, " ABC "}, {5, 0x1 | 0x10, "ABC  "}, {2, 0x1, ".."},
  };
  // In the row of width 2 "ABC" is too long and is truncated: "AB" loses all its characters and
  // the "..." is cut to "..".
  for (const auto& f : fits) {
    EXPECT_EQ(ColStrFit("ABC", f.width, f.flags), f.expected) << f.width << " " << f.flags;
  }
  EXPECT_EQ(ColStrMakeTruncatedString("Glider pilots", 8), "Glide...");
  EXPECT_EQ(ColStrMakeTruncatedString("Glider pilots", 2), "..");
  EXPECT_EQ(ColStrMakeTruncatedString("ABCD", 10), "A...");  // callers keep it for longer texts
  EXPECT_EQ(ColStrFit("Glider pilots", 8, 0x1), "Glide...");
  EXPECT_EQ(ColStrMakeAlignedString("ABCDEF", 3, 0x4), "ABCDEF");  // whole
}

TEST(ColStr, WidthsAbove1024AreLogicErrors) {
  // Must exist before the table below, whose entries make the three calls and so the three
  // reports. The entries are evaluated in order, which lets box i be matched with case i, and
  // their sites differ, so none is dropped as a repeat.
  messages_testing::LoggedRun logged;
  struct {
    CString result;
    const char* site;
  } cases[] = {
      {ColStrMakeString("AB", 1025, '*'), "ColStr:MkeStr:E001"},
      {ColStrMakeAlignedString("AB", 2000, 0x4), "ColStr:MkeAlgnStr:E001"},
      {ColStrMakeTruncatedString("AB", 1025), "ColStr:MkeTrncStr:E001"},
  };
  const auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cases[i].result, "");
    EXPECT_NE(boxes[i].text.find(cases[i].site), std::string::npos) << boxes[i].text;
  }
  EXPECT_NE(logged.LogBytes().find("E0502  Error detail: 'AB' [1025] '*'"), std::string::npos) << logged.LogBytes();
  EXPECT_NE(logged.LogBytes().find("'AB' [2000] [x00000004]"), std::string::npos);
}
