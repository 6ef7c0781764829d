/*
 * Checks where items land when added, inserted and deleted, and how the two searches go round the
 * list. The first test builds on one list step by step, so each expected index depends on the
 * calls before it. The second runs a table of searches over a fixed list.
 */
#include "platform/win/item_list.h"

#include <gtest/gtest.h>

namespace {

using platform::ItemList;

std::vector<std::string> Texts(const ItemList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.At(i).text);
  return texts;
}

TEST(ItemList, SortedAddsGoAfterEqualTextsWithoutRegardToCase) {
  ItemList list;
  EXPECT_EQ(list.Add("delta", true), 0);
  EXPECT_EQ(list.Add("Alpha", true), 0);
  EXPECT_EQ(list.Add("charlie", true), 1);
  // "ALPHA" equals "Alpha" when case is ignored, so it goes behind it at 1 and not in front at 0.
  EXPECT_EQ(list.Add("ALPHA", true), 1);
  EXPECT_EQ(list.Add("zulu", false), 4);
  EXPECT_EQ(list.Add("bravo", true), 2);  // unsorted items are passed over as they stand
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Alpha", "ALPHA", "bravo", "charlie", "delta", "zulu"}));

  EXPECT_EQ(list.Insert(-1, "last"), 6);
  EXPECT_EQ(list.Insert(0, "first"), 0);
  // The list holds 8 items by now, so 8 would be the last position allowed for inserting, while
  // the last item that can be deleted is 7.
  EXPECT_EQ(list.Insert(9, "past the end"), -1);
  EXPECT_FALSE(list.Delete(8));
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(list.Count(), 7);
}

TEST(ItemList, FindsGoRoundFromTheItemAfterTheStart) {
  ItemList list;
  // Added unsorted, so the indexes in the table are the positions in this line: two texts differ
  // only in case, at 0 and 3.
  for (const char* t : {"Apple", "apricot", "Banana", "apple"}) list.Add(t, false);
  struct Case {
    int after;
    const char* text;
    int prefix;
    int exact;
  };
  // Each row gives the start, the text, and the index expected from the prefix and the exact
  // search. For {2, "ban"} the walk goes 3, 0, 1 and ends at the start item 2, which matches.
  const Case cases[] = {
      {-1, "ap", 0, -1}, {0, "AP", 1, -1},  {1, "ap", 3, -1},     {3, "ap", 0, -1},  {-1, "apple", 0, 0},
      {0, "apple", 3, 3}, {3, "APPLE", 0, 0}, {-1, "cherry", -1, -1}, {-1, "", 0, -1}, {2, "ban", 2, -1},
      {99, "ap", 0, -1},  {-1, "Applesauce", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindPrefix(c.after, c.text), c.prefix) << c.after << " " << c.text;
    EXPECT_EQ(list.FindExact(c.after, c.text), c.exact) << c.after << " " << c.text;
  }
  // An empty list must answer -1 before Find takes a remainder by its count of 0.
  EXPECT_EQ(ItemList().FindPrefix(-1, ""), -1);
}

}  // namespace
