/*
 * Runs StrIsNumeric over a table of texts with the expected answers, with and without the comma as
 * point.
 */
#include "messages/str_numeric.h"

#include <gtest/gtest.h>

TEST(StrNumeric, PlainDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool commaAsPoint;
    bool numeric;
  } cases[] = {
      {"12", false, true},    {"-12.5", false, true}, {".5", false, true},  {"5.", false, true},
      {".", false, true},     {"+1,5", true, true},   {"", false, false},   {"-", false, false},
      {"1.2.3", false, false}, {"1e5", false, false}, {" 5", false, false}, {"1,5", false, false},
      {"+-5", false, false},  {"1,2.3", true, false},
  };
  // Prints the text on failure, because the cases share this one check.
  for (const auto& c : cases) EXPECT_EQ(StrIsNumeric(c.text, c.commaAsPoint), c.numeric) << c.text;
}
