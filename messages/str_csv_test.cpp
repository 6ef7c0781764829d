/*
 * Checks fields in both directions from one table, then short texts that StrUnquote must empty or
 * leave alone.
 */
#include "messages/str_csv.h"

#include <gtest/gtest.h>

TEST(StrCsv, FieldsAndBack) {
  const struct {
    const char* text;
    const char* field;
    const char* back;  // StrUnquote of the field
  } cases[] = {
      {"plain", "plain", "plain"},
      {"", "", ""},
      {"a,b", "\"a,b\"", "a,b"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"two\r\nlines", "\"two\nlines\"", "two\nlines"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrCsvField(c.text), c.field) << c.text;
    // StrUnquote changes its argument, so it needs a named CString, not the literal.
    CString field = c.field;
    EXPECT_EQ(StrUnquote(field), c.back) << c.field;
  }
  CString quotes = "\"\"";
  EXPECT_EQ(StrUnquote(quotes), "");
  CString open = "\"a";
  EXPECT_EQ(StrUnquote(open), "\"a");
  // One quote cannot serve as both ends of a pair.
  CString one = "\"";
  EXPECT_EQ(StrUnquote(one), "\"");
}
