/*
 * Checks the searches for the first of several texts or items, and the splitting of a text into
 * digit runs and integers. Entries and Values turn the lists into vectors, so that a whole result
 * is compared at once, order included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"

namespace {

std::vector<CString> Entries(const FStringList& list) {
  std::vector<CString> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}

std::vector<LONG> Values(const FIntegerList& list) {
  std::vector<LONG> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetValueAt(i));
  return out;
}

}  // namespace

TEST(StrLists, FirstOfListAndOfItems) {
  FStringList list;
  list.Add("cd", false, true);
  list.Add("b", false, true);
  list.Add("bc", false, true);
  // A value no search here returns, so the checks show that index is written.
  int index = 99;
  // "b" and "bc" both stand at 1 and "cd" at 2. A later hit must be strictly nearer to win.
  EXPECT_EQ(StrFindFirstOfList("abcd", list, index, true), 1);
  EXPECT_EQ(index, 1);  // ties keep the earlier string
  EXPECT_EQ(StrFindFirstOfList("xyz", list, index, true), 3);
  EXPECT_EQ(index, -1);

  FItemList items;
  items.AddItem(7, "WORLD", false);
  items.AddItem(8, "hello", false);
  // Filled beforehand, so that the last check proves a failed search resets it.
  FItem found(1, "old");
  // "hello" at 0 beats "WORLD" at 6, although it comes later in the list.
  EXPECT_EQ(StrFindFirstOfItems("hello world", items, found, false), 0);
  EXPECT_TRUE(found.IsEqual(FItem(8, "hello")));
  EXPECT_EQ(StrFindFirstOfItems("nothing", items, found, true), 7);
  EXPECT_TRUE(found.IsEqual(FItem()));
}

TEST(StrLists, DigitRunsAndIntegers) {
  EXPECT_EQ(Entries(StrSplitDigitRuns("AB12cd3")), (std::vector<CString>{"AB", "12", "cd", "3"}));
  EXPECT_EQ(Entries(StrSplitDigitRuns("12ab")), (std::vector<CString>{"", "12", "ab"}));
  // Nothing alphanumeric is left, so there is no entry, not even an empty one.
  EXPECT_TRUE(Entries(StrSplitDigitRuns("--")).empty());
  EXPECT_EQ(Entries(StrSplitDigitRuns("x")), (std::vector<CString>{"x"}));
  // Sign and point merely separate runs, so -12.5 gives 12 and 5.
  EXPECT_EQ(Values(StrParseIntegers("-12.5 km, 7")), (std::vector<LONG>{12, 5, 7}));
  EXPECT_TRUE(Values(StrParseIntegers("abc")).empty());
  EXPECT_EQ(Values(StrParseIntegers("007")), (std::vector<LONG>{7}));
  // A digit run beyond 32 bits reads as the undefined integer instead of wrapping.
  EXPECT_EQ(Values(StrParseIntegers("99999999999 1")), (std::vector<LONG>{LONG(0x80000000u), 1}));
}
