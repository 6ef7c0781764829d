/*
 * Checks that the index gives the same answers as the list it was made from.
 */
#include "foundation/string_list_index.h"

#include <gtest/gtest.h>

#include "foundation/test_lists.h"

using foundation_testing::ListOf;

TEST(StringListIndex, AnswersAsTheListItIndexes) {
  const FStringList list = ListOf({"a", "ab", "A", "", "x"});
  const FStringListIndex index(list);
  ASSERT_EQ(index.GetCount(), 5);
  // Runs past both ends of the five entries: -2 and -1 below, 5 to 7 above.
  for (int i = -2; i < 8; ++i) EXPECT_EQ(index.GetAt(i), list.GetAt(i)) << i;
  // -5 must search from the head, 20 must find nothing.
  for (int start : {-5, 0, 1, 3, 20}) {
    for (const char* text : {"a", "A", "", "q"}) {
      for (BOOL exactCase : {TRUE, FALSE})
        EXPECT_EQ(index.FindFrom(start, text, exactCase), list.FindFrom(start, text, exactCase)) << start << text;
    }
  }
  EXPECT_EQ(FStringListIndex(FStringList()).GetAt(0), "");
}
