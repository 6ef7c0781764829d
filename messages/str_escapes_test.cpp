/*
 * Checks StrDecodeEscapes through a helper that fixes the escape to '%', covering valid escapes,
 * malformed ones and those cut short by the end of the text.
 */
#include "messages/str_escapes.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::string Decoded(const char* text) {
  CString t = text;
  StrDecodeEscapes(t, '%');
  return t.str();
}

}  // namespace

TEST(StrEscapes, HexadecimalEscapesOfEitherCase) {
  EXPECT_EQ(Decoded("50%25%20off"), "50% off");
  EXPECT_EQ(Decoded("a%2fb%2Fc"), "a/b/c");
  EXPECT_EQ(Decoded("%C3%BC"), "\xC3\xBC");
  // The length is given because a plain literal would end at the NUL.
  EXPECT_EQ(Decoded("%00x"), std::string("\0x", 2));  // an escaped NUL is what was sent
}

TEST(StrEscapes, WhatIsNoEscapeStaysAsWritten) {
  EXPECT_EQ(Decoded("50% off"), "50% off");
  // The first '%' is kept and scanning resumes right after it, so the later %41 is still decoded.
  EXPECT_EQ(Decoded("%zz%41"), "%zzA");
  EXPECT_EQ(Decoded("%%41"), "%A");
  EXPECT_EQ(Decoded("100%"), "100");  // at the end: dropped
  EXPECT_EQ(Decoded("%4"), "\x04");
  EXPECT_EQ(Decoded("x%G"), "x%G");
  EXPECT_EQ(Decoded("plain"), "plain");
  // "+1=" is no escape, as '=' is not a hexadecimal digit, but "+41" gives 'A'.
  CString text = "1+1=2+41";
  EXPECT_EQ(StrDecodeEscapes(text, '+'), "1+1=2A");
}
