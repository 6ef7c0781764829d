/*
 * Pins the exact texts of the describers, since brackets, quotes, blanks and cut points are all
 * part of what they promise. Objects are built on the stack, described and compared with a
 * literal; null pointers and empty lists are checked beside filled ones. The limits are tested
 * from both sides where a text is cut, such as 78 and 79 characters for joined lists and 7 and 8
 * values for integer lists.
 */
#include "messages/object_describers.h"

#include <gtest/gtest.h>

#include "foundation/condition.h"
#include "foundation/heap.h"
#include "foundation/container.h"
#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/mutex_lock.h"
#include "foundation/object_map.h"
#include "foundation/record_format.h"
#include "foundation/void_hash.h"
#include "foundation/void_list.h"
#include "messages/memory_describers.h"
#include "messages/trace_text.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"

TEST(ObjectDescribers, ItemsAndLists) {
  FItem start(300, "Start");
  EXPECT_EQ(StrDescribeItem(&start), "<[x0000012C] [300] 'Start'>");
  EXPECT_EQ(StrDescribeItem(nullptr), "<null>");
  EXPECT_EQ(StrDescribeItemFields(FItem(300, "")), "<[x0000012C] [300] ''>");
  // The id is split into its words: 0x0001 and 0x0002 give "[1 2]".
  FCondition condition(0x00010002, "gliding", "x=1");
  EXPECT_EQ(StrDescribeCondition(&condition), "<[1 2] 'gliding' 'x=1'>");
  EXPECT_EQ(StrDescribeCondition(nullptr), "<null>");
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
  // The empty entry leaves nothing between its commas, not even quotes, but is still counted in
  // "[4]".
  EXPECT_EQ(StrDescribeStringListOrNull(&list), "<[4] ('alpha','beta',,'gamma')>");
  FStringList longOnes;
  // 81 is over the limit of 80 before anything was taken, so only the marker is shown, while the
  // count still says 1.
  longOnes.AddTail(CString('x', 81));
  EXPECT_EQ(StrDescribeStringList(longOnes), "<[1] (...)>");
  FStringList many;
  for (int i = 0; i < 20; ++i) many.AddTail("abcdefgh");  // 10 characters quoted
  // 1 + 7 * 10 + 8 = 79 fits; one more would need 89.
  EXPECT_EQ(StrDescribeStringList(many), "<[20] ('abcdefgh','abcdefgh','abcdefgh','abcdefgh','abcdefgh','abcdefgh',"
                                         "'abcdefgh','abcdefgh',...)>");
}

TEST(ObjectDescribers, JoinedListsAreCutTo37AndTheLast37) {
  FStringList list;
  list.AddTail(CString('a', 40));
  list.AddTail(CString('b', 37));  // 40 + 1 + 37 = 78
  EXPECT_EQ(StrDescribeStringListJoined(list), "<" + CString('a', 40) + " " + CString('b', 37) + ">");
  list.RemoveTail();
  list.AddTail(CString('b', 38));  // 79
  // The cut takes 37 characters from each end: three of the 40 a's and the first of the 38 b's
  // give way to the dots.
  EXPECT_EQ(StrDescribeStringListJoined(list), "<" + CString('a', 37) + "..." + CString('b', 37) + ">");
  // Characters, not bytes: a letter outside ASCII is never split.
  FStringList accents;
  CString e;
  // Each letter takes two bytes, so the text has 79 characters in 158 bytes. Cut by characters it
  // keeps 74 letters: 153 bytes with brackets and dots, but 79 characters.
  for (int i = 0; i < 79; ++i) e += "\xC3\xA9";
  accents.AddTail(e);
  const CString cut = StrDescribeStringListJoined(accents);
  EXPECT_EQ(cut.GetLength(), 2 + 74 * 2 + 3);
  EXPECT_EQ(platform::Utf8CharCount(cut.view()), 2 + 74 + 3);
}

TEST(ObjectDescribers, CountsOfListsAndMaps) {
  EXPECT_EQ(StrTraceTextOrNull(nullptr), "(null)");
  const CString text("abc");
  EXPECT_EQ(StrTraceTextOrNull(&text), "'abc'");
  FMFCList mfc;
  EXPECT_EQ(StrDescribeMFCList(&mfc), "<[0]>");
  EXPECT_EQ(StrDescribeMFCList(nullptr), "<null>");
  FPointerHash hash;
  FItem one(1, "one");
  hash.Insert(7, &one);
  EXPECT_EQ(StrDescribePointerMap(&hash), "<[1]>");
  EXPECT_EQ(StrDescribePointerMap(nullptr), "<null>");
  FObjectMap map;
  map.GetItem().SetName("styles");
  EXPECT_EQ(StrDescribeObjectMap(map), "<'styles' [0]>");
}

TEST(ObjectDescribers, IntegerListsShowHeadAndTail) {
  EXPECT_EQ(StrDescribeIntegerList(nullptr), "(null)");
  FIntegerList list;
  EXPECT_EQ(StrDescribeIntegerList(&list), "<empty>");
  // Seven values are the longest list shown without the marker. With eight the marker appears
  // although the first four and last four together are the whole list; with ten, 5 and 6 are left
  // out.
  const struct {
    int count;
    const char* text;
  } cases[] = {
      {1, "<[1] 1>"},
      {7, "<[7] 1 2 3 4 5 6 7>"},
      {8, "<[8] 1 2 3 4 ... 5 6 7 8>"},
      {10, "<[10] 1 2 3 4 ... 7 8 9 10>"},
  };
  for (const auto& c : cases) {
    FIntegerList values;
    for (int i = 1; i <= c.count; ++i) values.AddValue(i);
    EXPECT_EQ(StrDescribeIntegerListFields(values), c.text) << c.count;
  }
  FIntegerList negative;
  negative.AddValue(-12);
  EXPECT_EQ(StrDescribeIntegerList(&negative), "<[1] -12>");
}

TEST(ObjectDescribers, ItemListsInParenthesesCutTo78) {
  EXPECT_EQ(StrDescribeItemList(nullptr), "(null)");
  FItemList list;
  EXPECT_EQ(StrDescribeItemList(&list), "(empty)");
  list.AddItem(300, "Start", FALSE);
  EXPECT_EQ(StrDescribeItemList(&list), "(<[x0000012C] [300] 'Start'>)");
  // The first item's text is 27 long and each Turnpoint's 29, plus a blank between items: 27, 57,
  // 87. The describer therefore stops after the second Turnpoint, and the 87 are cut to 78.
  for (int i = 0; i < 10; ++i) list.AddItem(i, "Turnpoint", FALSE);
  const CString text = StrDescribeItemList(&list);
  EXPECT_EQ(text.GetLength(), 80);
  EXPECT_EQ(text.Right(4), "...)");
  EXPECT_EQ(text.Left(31), "(<[x0000012C] [300] 'Start'> <[");
}

TEST(ObjectDescribers, ContainersAndMutexes) {
  FContainer container(12, "flights", nullptr);
  // The file name is asked of the container, so the test does not depend on how it is formed from
  // "flights".
  EXPECT_EQ(StrDescribeContainer(&container), "<[12] " + StrTraceText(container.GetFileName()) + ">");
  EXPECT_EQ(StrDescribeContainer(nullptr), "<null>");
  FMutex mutex;
  mutex.SetId(5);
  mutex.SetName("layer");
  // The item's part and the lock object share one pair of brackets; this mutex has no lock object
  // yet, hence "[null]".
  EXPECT_EQ(StrDescribeMutex(&mutex), "<[x00000005] [5] 'layer' [null]>");
  EXPECT_EQ(StrDescribeMutex(nullptr), "<null>");
  // With 60 letters the item's part is 78 long and " [null]" makes it 85, over the limit of 78, so
  // the joined text is cut to 37 + 3 + 37 inside the brackets.
  mutex.SetName(CString('m', 60));
  const CString cut = StrDescribeMutex(&mutex);
  EXPECT_EQ(cut.GetLength(), 2 + 37 + 3 + 37);
  EXPECT_NE(cut.Find("..."), -1);
}

TEST(ObjectDescribers, FieldCursorsShowTheCurrentField) {
  FFieldList format("waypoint");
  format.Append(FFieldItem::OfStructure(3, "geopoint", "geopoint"));
  FFieldCursor field(&format);
  // The cursor is moved onto the first field before it is described; the ASSERT ends the test here
  // if there is none.
  ASSERT_TRUE(field.Next());
  EXPECT_EQ(StrDescribeFieldCursor(field), "<[3] [x00000100] 'geopoint'>");
}

TEST(ObjectDescribers, HeapsShowNameHandleAndSlots) {
  EXPECT_EQ(StrDescribeHeap(nullptr), "<null>");
  const FHeap heap("pages");
  // No heap made yet: no handle, the full table of slots.
  EXPECT_EQ(StrDescribeHeap(&heap), "<'pages' [null] [65536]>");
}
