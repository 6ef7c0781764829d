/*
 * Checks how text is cut into trace lines and how numbers and bytes become hexadecimal digits. The
 * trace-line cases pass one position through successive calls, so an expectation can depend on
 * where the call before left it.
 */
#include "messages/trace_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(TraceText, QuotedRunsAndControlCodes) {
  EXPECT_EQ(StrTraceText(""), "''");
  EXPECT_EQ(StrTraceText("ABCDEFGH"), "'ABCDEFGH'");
  EXPECT_EQ(StrTraceText("\tA\t"), "x09 'A' x09");
  const CString long200(std::string(200, 'z'));
  // The two apostrophes count towards the width: 78 + 2 = 80.
  EXPECT_EQ(StrTraceText(long200), "'" + CString(std::string(78, 'z')) + "'");
  // Eighty characters, whatever their bytes: a letter outside ASCII is one.
  CString accents;
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
  CString line = StrTraceText(accents);
  EXPECT_EQ(platform::Utf8CharCount(line.view()), 80);
  EXPECT_EQ(line.GetLength(), 2 + 78 * 2);
}

TEST(TraceText, LinesStopAtLineBreaksAndAtTheWidth) {
  const CString text("Line1\r\nLine2");
  int position = 0;
  EXPECT_EQ(StrGetTraceLine(text, position, 80), "'Line1' x0D0A");
  // Five letters and both line-break characters are used up, so the next call starts at "Line2".
  EXPECT_EQ(position, 7);
  EXPECT_EQ(StrGetTraceLine(text, position, 80), "'Line2'");
  EXPECT_EQ(position, 12);

  position = 0;
  EXPECT_EQ(StrGetTraceLine("AB", position, 3), "'A'");
  EXPECT_EQ(position, 1);
  position = 0;
  // Width 2 holds only the apostrophes, so nothing is shown and the position stays at 0.
  EXPECT_EQ(StrGetTraceLine("AB", position, 2), "");
  EXPECT_EQ(position, 0);
  position = 0;
  // The explicit length 3 keeps the NUL and the "b" after it in the text.
  EXPECT_EQ(StrGetTraceLine(CString("a\0b", 3), position, 80), "'a' x00 'b'");
}

TEST(TraceText, Hexadecimal) {
  EXPECT_EQ(StrHexByte(10), "0A");
  EXPECT_EQ(StrHexWord(0x1234), "1234");
  EXPECT_EQ(StrHex(65535), "0000FFFF");
  const BYTE bytes[] = {0x00, 0x0A, 0xFF, 0x7E};
  EXPECT_EQ(StrHexBytes(bytes, 4), "000AFF7E");
  EXPECT_EQ(StrHexBytes(bytes, 0), "");
  EXPECT_EQ(StrHexBytes(nullptr, 4), "");
  EXPECT_EQ(StrHexText("A\r\n"), "410D0A");
  EXPECT_EQ(StrHexText("\xC3\xA9"), "C3A9");  // "é": each byte of the text
}
