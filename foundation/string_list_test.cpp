#include "foundation/string_list.h"

#include <gtest/gtest.h>

TEST(StringList, AddRefusesRepeatsWhenUniqueAndEmptyTextsWhenAsked) {
  FStringList list;
  EXPECT_TRUE(list.Add("a", FALSE, TRUE));
  EXPECT_TRUE(list.Add("a", FALSE, TRUE));
  EXPECT_FALSE(list.Add("a", TRUE, TRUE));
  EXPECT_TRUE(list.Add("A", TRUE, TRUE));  // exact case
  EXPECT_FALSE(list.Add("", FALSE, FALSE));
  EXPECT_TRUE(list.Add("", FALSE, TRUE));
  EXPECT_EQ(list.GetCount(), 4);

  FStringList copy(list);
  copy = copy;
  EXPECT_EQ(copy.GetCount(), 4);
  copy.AddAll(copy);
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_EQ(copy.GetTail(), "");
}

TEST(StringList, CsvLine) {
  FStringList list;
  for (const char* entry : {"a", "x,y", "say \"hi\""}) list.Append(entry);
  EXPECT_EQ(list.GetCSVLine(FALSE, TRUE), "a,\"x,y\",\"say \"\"hi\"\"\"");
  FStringList ab;
  ab.Append("a");
  ab.Append("b");
  EXPECT_EQ(ab.GetCSVLine(TRUE, FALSE), "(a,b)");
  EXPECT_EQ(FStringList().GetCSVLine(TRUE, FALSE), "()");
  FStringList lines;
  lines.Append("l1\r\nl2");
  lines.Append("");
  EXPECT_EQ(lines.GetCSVLine(FALSE, TRUE), "\"l1\nl2\",");
}
