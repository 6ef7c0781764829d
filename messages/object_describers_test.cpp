#include "messages/object_describers.h"

#include <gtest/gtest.h>

#include "foundation/item.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"

TEST(ObjectDescribers, ItemsAndLists) {
  FItem start(300, "Start");
  EXPECT_EQ(StrDescribeItem(&start), "<[x0000012C] [300] 'Start'>");
  EXPECT_EQ(StrDescribeItem(nullptr), "<null>");
  EXPECT_EQ(StrDescribeItemFields(FItem(300, "")), "<[x0000012C] [300] ''>");
  FPointerList list;
  list.GetItem().SetName("flights");
  list.Add(&start);
  EXPECT_EQ(StrDescribePointerList(&list), "<'flights' [1]>");
  EXPECT_EQ(StrDescribePointerList(nullptr), "<null>");
}

TEST(ObjectDescribers, StringListsShowWhatFits80Characters) {
  FStringList list;
  EXPECT_EQ(StrDescribeStringListOrNull(nullptr), "''");
  EXPECT_EQ(StrDescribeStringList(list), "<[0] ()>");
  list.AddTail("alpha");
  list.AddTail("beta");
  list.AddTail("");
  list.AddTail("gamma");
  EXPECT_EQ(StrDescribeStringListOrNull(&list), "<[4] ('alpha','beta',,'gamma')>");
  FStringList longOnes;
  longOnes.AddTail(CString('x', 81));
  EXPECT_EQ(StrDescribeStringList(longOnes), "<[1] (...)>");
  FStringList many;
  for (int i = 0; i < 20; ++i) many.AddTail("abcdefgh");  // 10 characters quoted
  // 1 + 7 * 10 + 8 = 79 fits; one more would need 89.
  EXPECT_EQ(StrDescribeStringList(many), "<[20] ('abcdefgh','abcdefgh','abcdefgh','abcdefgh','abcdefgh','abcdefgh',"
                                         "'abcdefgh','abcdefgh',...)>");
}
