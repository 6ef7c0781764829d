/*
 * Checks the results of setting and clearing flags at their edges (bits partly set, a zero mask,
 * no current item) and the trace line of Dump.
 */
#include "foundation/flags_item.h"

#include <string>

#include <gtest/gtest.h>

#include "messages/test_run.h"

TEST(FlagsItem, SetAndClearTellWhetherAnythingChanged) {
  FFlagsItem item(1, "x", 0x2);
  // Bit 2 is already set; the missing bit 4 alone makes this a change.
  EXPECT_TRUE(item.SetFlags(0x6));
  EXPECT_EQ(item.GetFlags(), 0x6u);
  EXPECT_FALSE(item.SetFlags(0x6));
  EXPECT_FALSE(item.SetFlags(0));

  FFlagsItem partly(1, "x", 0x2);
  EXPECT_FALSE(partly.ClearFlags(0x6));  // 0x4 was already clear
  // The result is false, yet bit 2 was still cleared.
  EXPECT_EQ(partly.GetFlags(), 0u);
  FFlagsItem full(1, "x", 0x7);
  EXPECT_TRUE(full.ClearFlags(0x6));
  EXPECT_EQ(full.GetFlags(), 0x1u);
  EXPECT_FALSE(full.ClearFlags(0));
}

TEST(FlagsItem, CursorWorksOnTheCurrentItem) {
  FItemList list;
  list.Add(new FFlagsItem(1, "a", 0x1), TRUE);
  list.Add(new FFlagsItem(2, "b", 0x0), TRUE);
  FFlagsItemCursor cursor(&list);
  // A new cursor stands before the first item, so Next must come first.
  EXPECT_FALSE(cursor.SetCurrentFlags(0x1));  // before the first item
  EXPECT_FALSE(cursor.CurrentHasFlags(0));
  ASSERT_TRUE(cursor.Next());
  EXPECT_TRUE(cursor.CurrentHasFlags(0x1));
  EXPECT_TRUE(cursor.ClearCurrentFlags(0x1));
  ASSERT_TRUE(cursor.Next());
  EXPECT_TRUE(cursor.SetCurrentFlags(0x8));
  EXPECT_TRUE(cursor.CurrentHasFlags(0x8));
  // Read from the list itself, to show that the cursor changed the stored item.
  EXPECT_EQ(static_cast<FFlagsItem*>(list.GetAtOrNull(0))->GetFlags(), 0u);

  FFlagsItemCursor none(nullptr);
  EXPECT_FALSE(none.Next());
  EXPECT_FALSE(none.CurrentHasFlags(0));
}

TEST(FlagsItem, DumpTracesTheItemAndItsFlags) {
  messages_testing::LoggedRun logged;
  FFlagsItem item(300, "Start", 0x6);
  EXPECT_EQ(item.Dump("detail"), "detail");
  // 300 is 12C in hexadecimal.
  EXPECT_NE(logged.LogBytes().find("[x0000012C] [300] 'Start' [x00000006]"), std::string::npos) << logged.LogBytes();
}
