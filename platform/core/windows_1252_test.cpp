/*
 * Checks the conversion for table bytes, Latin-1 bytes, plain ASCII and an undefined byte, both as
 * whole text and byte by byte.
 */
#include "platform/core/windows_1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, UpperHalfBecomesUtf8) {
  EXPECT_EQ(platform::Windows1252ToUtf8("caf\xE9 \x80 \x93x\x94 \xFF"), "café € “x” ÿ");
  EXPECT_EQ(platform::Windows1252ToUtf8("plain"), "plain");
  EXPECT_EQ(platform::Windows1252CharToUtf8(0xB0), "°");
  EXPECT_EQ(platform::Windows1252CharToUtf8(0x81), "\xC2\x81");  // undefined: the C1 control
  EXPECT_EQ(platform::Windows1252CharToUtf8(0x9F), "Ÿ");
}
