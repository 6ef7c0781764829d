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
