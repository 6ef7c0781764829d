#include "messages/trace_format.h"

#include <gtest/gtest.h>

TEST(TraceFormat, ValuesInBrackets) {
  EXPECT_EQ(StrTraceHex(31), "[x0000001F]");
  EXPECT_EQ(StrTraceInt(-1), "[-1]");
  EXPECT_EQ(StrFromUnsignedHex(255, true), "255 FF");
  EXPECT_EQ(StrFromUnsignedHex(4294967295u, false), "4294967295");
  EXPECT_EQ(StrTracePointer(nullptr), "[null]");
  EXPECT_EQ(StrTracePointer(reinterpret_cast<const void*>(0x12FF7C)), "[000000000012FF7C]");
}
