/*
 * Exercises the item list with its cursor, flag and condition lists, and the item set built on it.
 * Items turns a list into "id:name" strings, so one comparison checks ids, names, order and count.
 * The checks inside a test run in sequence on the same objects, so changing one step can alter
 * what later ones expect. The block test writes a file in a temporary folder and reads it back.
 */
#include "foundation/item_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/block_header.h"
#include "foundation/condition.h"
#include "foundation/file_type_ids.h"
#include "foundation/flag_list.h"
#include "foundation/item_cursor.h"
#include "foundation/item_set.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;

namespace {

// "id:name" of every item in order.
std::vector<std::string> Items(const FItemList& list) {
  std::vector<std::string> items;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(list.GetNext(pos)));
    items.push_back(std::to_string(item->GetId()) + ":" + item->GetNameRef().GetString());
  }
  return items;
}

using V = std::vector<std::string>;

}  // namespace

TEST(ItemList, AddingCountingAndCopying) {
  FItemList list;
  EXPECT_EQ(list.GetDisplayName(), "items");
  list.AddItem(5, "a", TRUE);
  list.AddItem(5, "a", TRUE);  // an equal item is held
  list.AddItem(5, "A", TRUE);  // names compare exactly
  EXPECT_EQ(Items(list), (V{"5:a", "5:A"}));

  FItem* packed = list.AddPackedItem(5, 2, "p");
  // High 2 and low 5 give 2 * 65536 + 5 = 131077, the number that shows up as "131077:p" below.
  EXPECT_EQ(static_cast<DWORD>(packed->GetId()), 0x00020005u);
  EXPECT_EQ(list.AddPackedItem(0xFFFF, 0xFFFF, "q")->GetId(), -1);

  FItemList counts;
  // The first bump makes the item with id 0 and adds 1; the next two find it, which leaves one
  // item with id 3.
  for (int i = 0; i < 3; ++i) counts.BumpData("seen", 1);
  EXPECT_EQ(counts.BumpData("other", 2), 2);
  EXPECT_EQ(counts.BumpData("", 1), 0);
  EXPECT_EQ(Items(counts), (V{"3:seen", "2:other"}));

  // Ignoring case, this finds "other" and changes only its id, so the held spelling stays; "new"
  // matches nothing and is appended.
  counts.SetIdByName("OTHER", 7, FALSE);
  counts.SetIdByName("new", 9, TRUE);
  counts.RenameItem("seen", "met");
  counts.RenameItem("absent", "x");
  EXPECT_EQ(Items(counts), (V{"3:met", "7:other", "9:new"}));

  counts.SetCurrent(counts.GetItemAt(1));
  FItemList copy(counts);
  EXPECT_EQ(Items(copy), Items(counts));
  EXPECT_EQ(copy.GetCurrentId(), 7);
  EXPECT_NE(copy.GetCurrent(), counts.GetCurrent());  // copies, not shared items
  copy.PrependCopiesOf(list);
  EXPECT_EQ(Items(copy), (V{"5:a", "5:A", "131077:p", "-1:q", "3:met", "7:other", "9:new"}));
  // The list is both source and target here; a snapshot taken first makes 7 items into 14 instead
  // of a walk over a growing list.
  copy.PrependCopiesOf(copy);
  EXPECT_EQ(copy.GetCount(), 14);
  FItemList& same = copy;
  copy = same;
  EXPECT_EQ(copy.GetCount(), 14);

  const FItem head = copy.PopHeadItem();
  EXPECT_EQ(head.GetId(), 5);
  EXPECT_EQ(head.GetNameRef(), "a");
  FItemList empty;
  EXPECT_EQ(empty.PopHeadItem().GetId(), 0);
}

TEST(ItemList, LookupsByIdAndName) {
  FItemList list;
  list.AddItem(5, "Five", FALSE);
  list.AddItem(-1, "All", FALSE);
  list.AddItem(5, "Again", FALSE);
  EXPECT_EQ(list.GetMaxId(), -1);  // ids compare unsigned
  EXPECT_EQ(FItemList().GetMaxId(), 0);
  EXPECT_EQ(list.IndexOfId(-1), 1);
  EXPECT_EQ(list.CountId(5), 2);
  EXPECT_FALSE(list.ContainsId(6));
  EXPECT_EQ(list.GetIdAt(9), 0);
  EXPECT_EQ(list.RaiseIdAt(0, 3)->GetId(), 5);
  // This raises the id of "Five" from 5 to 8 for good, which the checks below build on: id 5 now
  // finds "Again" and id 8 finds "Five".
  EXPECT_EQ(list.RaiseIdAt(0, 8)->GetId(), 8);
  EXPECT_EQ(list.RaiseIdAt(4, 8), nullptr);
  EXPECT_EQ(list.GetNameById(5), "Again");
  EXPECT_EQ(list.GetItemById(6, FItem(1, "none")).GetNameRef(), "none");
  EXPECT_EQ(list.DescribeId(8, TRUE), "8 - Five");
  EXPECT_EQ(list.DescribeId(12, FALSE), "x0000000C - <unknown>");

  // The -1 is the id of "All", not a sign of failure; a name that is not found gives 0.
  EXPECT_EQ(list.FindIdByName("all", FALSE), -1);
  EXPECT_EQ(list.FindIdByName("all", TRUE), 0);
  EXPECT_EQ(list.FindIdByName("", FALSE), 0);
  EXPECT_FALSE(list.ContainsName("", FALSE));
  EXPECT_EQ(list.IndexOfName("AGAIN", FALSE), 2);
  FStringList names;
  EXPECT_TRUE(list.ContainsAllNames(names, TRUE));
  names.Append("All");
  names.Append("Five");
  EXPECT_TRUE(list.ContainsAllNames(names, TRUE));
  names.Append("six");
  EXPECT_FALSE(list.ContainsAllNames(names, TRUE));
  EXPECT_TRUE(list.HoldsEqualItem(FItem(-1, "All")));
  EXPECT_FALSE(list.HoldsEqualItem(FItem(-1, "all")));

  // Without followers "Five" is enough of a match for "Fives". With the digits as followers the
  // next character must be one of them: s is not, 2 is.
  EXPECT_EQ(list.FindIdByPrefix("Fives", TRUE, ""), 8);
  EXPECT_EQ(list.FindIdByPrefix("Fives", TRUE, "0123456789"), 0);
  EXPECT_EQ(list.FindIdByPrefix("Five2", TRUE, "0123456789"), 8);

  EXPECT_TRUE(list.DeleteByName("five", FALSE));
  EXPECT_FALSE(list.DeleteByName("five", FALSE));
  EXPECT_EQ(list.GetItemsText(), "-1,All 5,Again");
}

TEST(ItemList, CurrentItemSteps) {
  FItemList list;
  EXPECT_EQ(list.SelectNext(), 0);
  EXPECT_FALSE(list.SelectId(1));
  list.AddItem(1, "a", FALSE);
  list.AddItem(2, "b", FALSE);
  list.AddItem(3, "c", FALSE);
  EXPECT_EQ(list.SelectNext(), 1);  // none current: the first
  list.SetCurrentAt(2);
  EXPECT_EQ(list.SelectNext(), 1);  // after the last: the first again
  list.SetCurrent(nullptr);
  EXPECT_EQ(list.SelectPrevious(), 3);
  EXPECT_EQ(list.SelectPrevious(), 2);

  EXPECT_TRUE(list.SelectId(3));
  EXPECT_EQ(list.GetCurrentId(), 3);
  // From 3 the walk passes 1 and 2 and returns to 3, where it stops, so this failed search leaves
  // the current item as it was.
  EXPECT_FALSE(list.SelectId(9));  // once round, back where it began
  EXPECT_EQ(list.GetCurrentId(), 3);

  FItemList withZero;
  withZero.AddItem(1, "a", FALSE);
  withZero.AddItem(0, "z", FALSE);
  withZero.AddItem(2, "b", FALSE);
  // None is current, so the walk starts at 1 and its first step returns 0, which ends it before 2
  // is reached.
  EXPECT_FALSE(withZero.SelectId(2));  // the walk stops at the item of id 0
  EXPECT_EQ(withZero.GetCurrentId(), 0);

  FItemCursor cursor(&list);
  // Next brings the cursor onto the first item; after Reset it has none, so id and name read as 0
  // and empty.
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrentId(), 1);
  EXPECT_EQ(cursor.GetCurrentName(), "a");
  EXPECT_EQ(cursor.GetCurrentIdText(), "1");
  std::unique_ptr<FItem> copied(cursor.CopyCurrentItem());
  EXPECT_TRUE(copied->IsEqual(FItem(1, "a")));
  cursor.Reset();
  EXPECT_EQ(cursor.GetCurrentId(), 0);
  EXPECT_EQ(cursor.GetCurrentName(), "");
}

TEST(ItemList, FlagsAndConditions) {
  const FFlagList flags("(0,None),(1,Open),(2,Shut),(4,Seen)");
  EXPECT_EQ(Items(flags), (V{"0:None", "1:Open", "2:Shut", "4:Seen"}));
  EXPECT_EQ(flags.GetNames(0, FALSE), "None");
  // 5 is 1 + 4, so Open and Seen are named and Shut, 2, is not; the item of value 0 is listed as
  // well.
  EXPECT_EQ(flags.GetNames(5, TRUE), "(None,Open,Seen)");
  EXPECT_EQ(flags.ParseFlags("open, Seen,nothing", FALSE), 5u);
  EXPECT_EQ(flags.ParseFlags("open", TRUE), 0u);

  FConditionList conditions;
  EXPECT_EQ(conditions.GetDisplayName(), "conditions");
  FCondition condition(0x0100, "name", "text");
  EXPECT_FALSE(condition.IsComplete());  // kind 0
  // Adding 8 to 0x0100 gives 0x0108, the id the copy must carry over below.
  condition.AddFlags(8);
  EXPECT_TRUE(condition.IsComplete());
  FCondition copy(0, "", "");
  copy = condition;
  EXPECT_EQ(copy.GetId(), 0x0108);
  EXPECT_EQ(copy.GetText(), "text");
  EXPECT_FALSE(FCondition(1, "", "text").IsComplete());
  EXPECT_FALSE(FCondition(0x11, "n", "text").IsComplete());
}

TEST(ItemSet, IndexesByIdAndName) {
  FTestRun app;
  FItemSet set(1, "layers", 99);
  EXPECT_EQ(set.Add(7, ""), nullptr);
  EXPECT_EQ(LastBoxText(), LogicBox("ItmSet:Add:E001"));
  EXPECT_EQ(set.GetItems().GetCount(), 0);

  // An id of 0 cannot enter the id index: the hash reports it, the name still finds it.
  FItem* zero = set.Add(0, "x");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(LastBoxText(), LogicBox("PtrHash:Insrt1:E001"));
  EXPECT_EQ(set.FindByName("x"), zero);
  EXPECT_EQ(set.FindById(0), nullptr);
  EXPECT_EQ(set.GetIdByName("x"), 0);

  FItem* first = set.Add(5, "a");
  FItem* second = set.Add(5, "b");  // a repeated id takes the index entry; the list keeps both
  EXPECT_EQ(set.FindById(5), second);
  EXPECT_EQ(set.FindByName("a"), first);
  EXPECT_EQ(set.GetNameById(5), "b");
  EXPECT_EQ(set.GetNameById(6), "");
  EXPECT_EQ(set.GetIdByName(""), 99);
  EXPECT_EQ(set.GetIdByName("absent"), 99);
  EXPECT_EQ(set.GetItems().GetCount(), 3);
  EXPECT_EQ(set.AddItem(nullptr), nullptr);

  FItemList replacements;
  replacements.AddItem(3, "c", FALSE);
  set.SetItems(replacements);
  // The set has taken the items themselves rather than copies, so the source list is empty, and
  // the old names are gone from the index.
  EXPECT_TRUE(replacements.IsEmpty());
  EXPECT_EQ(set.FindByName("a"), nullptr);
  EXPECT_EQ(set.FindById(3)->GetNameRef(), "c");

  FItemSet other(2, "other", 4);
  other.TakeOver(set);
  EXPECT_EQ(other.GetId(), 1);
  EXPECT_EQ(other.GetNameRef(), "layers");
  EXPECT_EQ(other.GetDefaultId(), 99);
  EXPECT_EQ(other.GetIdByName("c"), 3);
  EXPECT_TRUE(set.GetItems().IsEmpty());
}

// Both items share a name, so the id index holds 2 entries and the name index 1; these sizes and
// the default id form the traced text [2] [1] [x00000010].
TEST(ItemSet, DumpTracesTheIndexesAndTheItems) {
  messages_testing::LoggedRun logged;
  FItemSet set(1, "layers", 0x10);
  set.Add(5, "a");
  set.Add(6, "a");
  set.Dump("");
  const auto lines = logged.LogLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[1].find("item set:"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("<[2] [1] [x00000010]>"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("Item list: 2"), std::string::npos) << lines[2];
}

TEST(ItemList, WritesItselfAsOneBlock) {
  platform::testing::TemporaryProgramFolder folder;
  StartedRun started;
  AnchoredFile file(folder.File("items.lyr"), kFileTypeMapLayer);
  ASSERT_TRUE(file.CreateWithAnchors());
  const LONG anchor = file.GetAnchor(2);
  FItemList list;
  list.AddItem(300, "abc", FALSE);
  EXPECT_FALSE(list.WriteBlock(nullptr, anchor, FItem(1, "h")));
  ASSERT_TRUE(list.WriteBlock(&file, anchor, FItem(1, "h")));

  // The header points at the new block: the old header, the header item, then the items.
  FBlockHeader32 header;
  ASSERT_TRUE(header.ReadAt(&file, anchor));
  // The stored old header takes 8 bytes. "h" and its NUL are padded from 2 to 4 and "abc" with its
  // NUL fills 4, so each item takes 4 + 4 + 4 = 12.
  EXPECT_EQ(header.GetLength(), 8 + 12 + 12);
  FBuffer buffer(0, &file);
  ASSERT_TRUE(buffer.LoadBlock(header, FALSE));
  FBlockHeader32 old;
  ASSERT_TRUE(old.ReadFromBuffer(buffer));
  // The anchor had no block before this write, so the header saved inside the new block points
  // nowhere.
  EXPECT_TRUE(old.PointsNowhere());
  FItem headerItem, item;
  ASSERT_TRUE(headerItem.ExtractItemFrom(&buffer));
  ASSERT_TRUE(item.ExtractItemFrom(&buffer));
  EXPECT_TRUE(headerItem.IsEqual(FItem(1, "h")));
  EXPECT_TRUE(item.IsEqual(FItem(300, "abc")));
}
