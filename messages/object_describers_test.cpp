#include "messages/object_describers.h"

#include <gtest/gtest.h>

#include "foundation/item.h"
#include "foundation/pointer_list.h"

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
