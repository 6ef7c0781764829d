/*
 * Pins the exact text of the formatting functions, because log lines are compared and read by that
 * text. The cases concentrate on the edges: padding, masking, sign and null pointers. The last
 * test covers bytes that would break the log's UTF-8 if copied as they are.
 */
#include "messages/trace_format.h"

#include <gtest/gtest.h>

#include "foundation/p_decimal.h"

TEST(TraceFormat, ValuesInBrackets) {
  EXPECT_EQ(StrTraceHex(31), "[x0000001F]");
  EXPECT_EQ(StrTraceInt(-1), "[-1]");
  EXPECT_EQ(StrFromUnsignedHex(255, true), "255 FF");
  // The largest 32-bit value; formatted as signed it would come out as -1.
  EXPECT_EQ(StrFromUnsignedHex(4294967295u, false), "4294967295");
  EXPECT_EQ(StrTracePointer(nullptr), "[null]");
  // A short address is padded to sixteen digits.
  EXPECT_EQ(StrTracePointer(reinterpret_cast<const void*>(0x12FF7C)), "[000000000012FF7C]");
}

TEST(TraceFormat, BytesWordsPairsAndFloats) {
  EXPECT_EQ(StrTraceHex(static_cast<DWORD>(-1)), "[xFFFFFFFF]");
  EXPECT_EQ(StrTraceByte(511), "[255 FF]");
  EXPECT_EQ(StrTraceByte(200), "[200 C8]");
  EXPECT_EQ(StrTraceWord(0x12345678), "[22136 5678]");
  EXPECT_EQ(StrTraceWord(0xFFFF), "[65535 FFFF]");
  EXPECT_EQ(StrTraceIntHex(31), "[31 x0000001F]");
  EXPECT_EQ(StrTraceIntHex(0xFFFFFFFFu), "[-1 xFFFFFFFF]");
  EXPECT_EQ(StrTraceWordPair(0x00010002), "[1 2]");
  EXPECT_EQ(StrTraceLong(7), "[7]");
  EXPECT_EQ(StrTraceInt64(-9000000000LL), "[-9000000000]");
  // 0.5 is exact in binary, so every printed decimal can be predicted.
  EXPECT_EQ(StrTraceFloat(0.5f), "[0.50000000]");
  EXPECT_EQ(StrTraceDouble(1.25), "[1.25000000]");
  EXPECT_EQ(StrTraceDecimal(PDecimal(0.5)), "[0.50000000000000000000000000000000]");
  EXPECT_EQ(StrTracePair(10, -3), "(10 -3)");
}

TEST(TraceFormat, CharactersStayValidUtf8) {
  EXPECT_EQ(StrTraceChar('A'), "[65 41 'A']");
  // A lone byte from 0x80 up shows as its Windows-1252 character, so the log stays UTF-8.
  EXPECT_EQ(StrTraceChar(static_cast<char>(233)), "[-23 FFFFFFE9 '\xC3\xA9']");
  // 200 - 256 is -56, and character U+00C8 takes the two UTF-8 bytes C3 88.
  EXPECT_EQ(StrTraceChar(static_cast<char>(200)), "[-56 FFFFFFC8 '\xC3\x88']");
  // The quotes stay empty, since a raw NUL must not reach the text.
  EXPECT_EQ(StrTraceChar('\0'), "[0 0 '']");
  EXPECT_EQ(StrTraceCharPointer("Bx"), "[66 42 'B']");
  EXPECT_EQ(StrTraceCharPointer(nullptr), "<null>");
}
