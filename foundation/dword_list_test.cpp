/*
 * Follows the null value through building, copying and assigning, then checks that ordering treats
 * the numbers as unsigned. Contents are compared as vectors, so both the values and their order
 * count.
 */
#include "foundation/dword_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/test_lists.h"

using foundation_testing::Values;

TEST(DWORDList, NullValuesFollowTheirSource) {
  EXPECT_EQ(FDWORDList(TRUE).GetNullValue(), 0xFFFFFFFFu);
  EXPECT_TRUE(FDWORDList(FALSE).IsNullUndefined());
  EXPECT_EQ(Values(FDWORDList::OfValues(4, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 7)), (std::vector<DWORD>{4, 0, 7}));
  EXPECT_EQ(Values(FDWORDList::OfValues(0xFFFFFFFFu)), (std::vector<DWORD>{0xFFFFFFFFu}));
  const FDWORDList named = FDWORDList::NamedValues("ignored", 1, 2);
  EXPECT_TRUE(named.GetItem().GetName().IsEmpty());
  EXPECT_EQ(named.GetNullValue(), 0xFFFFFFFFu);

  FDWORDList undefinedNull(FALSE);
  undefinedNull.AddValue(3);
  EXPECT_TRUE(FDWORDList::CopyOf(&undefinedNull).IsNullUndefined());
  EXPECT_EQ(Values(FDWORDList::CopyOf(&undefinedNull)), (std::vector<DWORD>{3}));
  EXPECT_EQ(FDWORDList::CopyOf(nullptr).GetNullValue(), 0xFFFFFFFFu);
  FDWORDList other(TRUE);
  other.SetNullValue(12);  // neither marker: a copy takes -1
  FDWORDList target(FALSE);
  // The target starts with 0x80000000, so reading 0xFFFFFFFF afterwards shows that assignment
  // replaces the null value and does not keep the old one.
  target = other;
  EXPECT_EQ(target.GetNullValue(), 0xFFFFFFFFu);
  target = undefinedNull;
  EXPECT_TRUE(target.IsNullUndefined());
  EXPECT_EQ(Values(target), (std::vector<DWORD>{3}));
}

// Values compare unsigned: 0xFFFFFFF0 is the largest.
TEST(DWORDList, UnsignedOrder) {
  FDWORDList list;
  EXPECT_EQ(list.GetMaximum(), 0u);
  EXPECT_TRUE(list.AllEqualTo(5));
  for (DWORD v : {7u, 0xFFFFFFF0u, 2u, 7u}) list.InsertSorted(v);
  EXPECT_EQ(Values(list), (std::vector<DWORD>{2, 7, 7, 0xFFFFFFF0u}));
  list.InsertSortedUnique(7);
  // Read as signed, this value would be the smallest and land at the head; unsigned, it belongs
  // between 7 and 0xFFFFFFF0.
  list.InsertSortedUnique(0x80000000u);
  EXPECT_EQ(Values(list), (std::vector<DWORD>{2, 7, 7, 0x80000000u, 0xFFFFFFF0u}));
  EXPECT_EQ(list.GetMaximum(), 0xFFFFFFF0u);
  EXPECT_FALSE(list.AllEqualTo(7));

  // The large value comes first on purpose: a signed sort would leave it ahead of 0.
  FDWORDList unsorted = FDWORDList::OfValues(0x90000000u, 3, 0, 3);
  unsorted.Sort();
  EXPECT_EQ(Values(unsorted), (std::vector<DWORD>{0, 3, 3, 0x90000000u}));
  unsorted.RemoveValue(3);
  EXPECT_EQ(Values(unsorted), (std::vector<DWORD>{0, 0x90000000u}));
  unsorted.AppendValues(list);
  // Two values were left after the removal and five were appended.
  EXPECT_EQ(unsorted.GetCount(), 7);
}
