/*
 * Checks lookups in definition lists, the cursor that walks them, and the string list and map
 * calls used with such texts. Small literal lists keep each expected field easy to trace.
 */
#include "foundation/definition_list.h"

#include <gtest/gtest.h>

#include "foundation/string_map.h"

namespace {

TEST(DefinitionList, LookupsByKeyAndField) {
  const FDefinitionList units = FDefinitionList::FDefinitionListFromText("(ft,feet),(m,metres)", 0);
  ASSERT_EQ(units.GetCount(), 2);
  EXPECT_EQ(units.GetAt(0), "ft,feet");
  EXPECT_EQ(units.GetAt(1), "m,metres");
  EXPECT_EQ(units.FindNestedEntryByKey("m", 1, 1), "metres");
  EXPECT_EQ(units.FindNestedEntryByKey("M", 1, 1), "");
  EXPECT_EQ(units.FindNestedEntryByKey("M", 1, 0), "metres");
  EXPECT_TRUE(units.HasKey("FT", 0));
  EXPECT_FALSE(units.HasKey("FT", 1));

  EXPECT_EQ(units.LookUp("ftx", 1, 2), "feet");
  EXPECT_EQ(units.LookUp("ftx", 1, 1), "");
  // 0x10001 is kMatchEqual with kTextWhenNone: "ftx" equals no key, so it comes back itself.
  EXPECT_EQ(units.LookUp("ftx", 1, 0x10001), "ftx");
  // 0x20002 is an exact prefix match, which "FTX" fails against "ft".
  EXPECT_EQ(units.LookUp("FTX", 1, 0x20002), "");
  // The key matches but has no field 5.
  EXPECT_EQ(units.LookUp("m", 5, 1), "");

  EXPECT_EQ(units.FindPositionByField(1, "metres", 1), 1);
  EXPECT_EQ(units.FindPositionByField(1, "yards", 1), -1);

  FDefinitionList withEmptyKey;
  withEmptyKey.AddTail(",nothing");
  EXPECT_EQ(withEmptyKey.GetEntryByKey("", 1), "");
  EXPECT_EQ(withEmptyKey.LookUp("abc", 1, 2), "");  // an empty key never matches as a prefix
}

TEST(DefinitionList, CursorFieldsAndNumbers) {
  FDefinitionList list(1);
  list.AddTail("a,k1,-2.7,");
  // Index -1 stands before the first entry, so fields give their defaults until Next is called.
  FDefinitionListCursor cursor(&list, -1);
  EXPECT_EQ(cursor.GetCurrentKey(), "");
  EXPECT_EQ(cursor.GetCurrentField(0, "none"), "none");
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrentKey(), "k1");
  EXPECT_EQ(cursor.GetCurrentFieldInteger(2), -2);
  EXPECT_EQ(cursor.GetCurrentFieldInteger(3), 0);
  EXPECT_EQ(cursor.GetCurrentField(9, "none"), "none");
  EXPECT_TRUE(cursor.CurrentFieldEquals(1, "K1", 0));
  EXPECT_FALSE(cursor.CurrentFieldEquals(1, "K1", 1));

  // This call rounds -2.7 to -3 where the cursor cuts it to -2, and gives the default 9 for an
  // empty field.
  EXPECT_EQ(list.GetSubfieldInteger(0, 2, 9), -3);
  EXPECT_EQ(list.GetSubfieldInteger(0, 3, 9), 9);

  FStringList copy;
  copy.CopyFrom(list);
  // Copying a list onto itself must not empty it.
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.GetCount(), 1);
}

TEST(DefinitionList, SetOrKeep) {
  FStringMap map;
  EXPECT_TRUE(map.SetOrKeep("a", "a,1", FALSE));
  EXPECT_FALSE(map.SetOrKeep("a", "a,2", FALSE));
  EXPECT_EQ(map.GetValue("a"), "a,1");
  // TRUE replaces the value, but the result is still FALSE because the key was already there.
  EXPECT_FALSE(map.SetOrKeep("a", "a,2", TRUE));
  EXPECT_EQ(map.GetValue("a"), "a,2");
}

}  // namespace
