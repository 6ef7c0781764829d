/*
 * Checks where cursors stand after moving, inserting, replacing and removing, and what they
 * delete. Most cases share a list of three items that belong to the fixture, with ids 1 to 3, and
 * compare the ids met on a walk with the expected order. Ownership is checked with a type that
 * counts its living objects. The last case repeats the central rules for lists of untyped pointers
 * and for copies of an owning list.
 */
#include "foundation/list_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/item.h"
#include "foundation/pointer_list.h"
#include "foundation/void_cursor.h"
#include "foundation/void_list.h"

namespace {

struct Counted : FItem {
  static int alive;
  explicit Counted(LONG id) : FItem(id, "c") { ++alive; }
  ~Counted() override { --alive; }
};
int Counted::alive = 0;

// Null gives -1, which differs from the ids used here, so a missing element shows up in a
// comparison.
LONG IdOf(const FObject* element) { return element ? static_cast<const FItem*>(element)->GetId() : -1; }

// Uses a cursor of its own, so checking the order does not disturb the cursor under test.
std::vector<LONG> Walk(FPointerList& list) {
  std::vector<LONG> ids;
  FConstantCursor cursor(&list);
  while (cursor.Next()) ids.push_back(IdOf(cursor.GetCurrent()));
  return ids;
}

class Cursor : public ::testing::Test {
 protected:
  void SetUp() override {
    for (FItem* item : {&a, &b, &c}) list.Add(item);
  }
  FItem a{1, "a"}, b{2, "b"}, c{3, "c"};
  FPointerList list;
};

}  // namespace

TEST_F(Cursor, WalksForwardAndBackAndStartsAgain) {
  FConstantCursor none(nullptr);
  EXPECT_FALSE(none.Next());
  EXPECT_EQ(none.GetCurrent(), nullptr);
  EXPECT_EQ(none.GetIndex(), -1);

  FConstantCursor cursor(&list);
  EXPECT_EQ(cursor.GetIndex(), -1);
  EXPECT_EQ(Walk(list), (std::vector<LONG>{1, 2, 3}));
  while (cursor.Next()) {
  }
  EXPECT_FALSE(cursor.IsPositioned());
  EXPECT_TRUE(cursor.Next());  // a further Next starts again at the head
  EXPECT_EQ(cursor.GetCurrent(), &a);
  EXPECT_EQ(cursor.PeekNext(), &b);
  EXPECT_EQ(cursor.PeekPrevious(), nullptr);

  FConstantCursor back(&list);
  EXPECT_TRUE(back.Previous());
  EXPECT_EQ(back.GetCurrent(), &c);
  EXPECT_TRUE(back.Previous());
  // The previous element is the one the cursor left, not the one before it in the list: walking
  // back from c to b gives c.
  EXPECT_EQ(back.GetPreviousElement(), &c);
  EXPECT_EQ(back.GetIndex(), 1);

  FConstantCursor onIndex(&list, 2);
  EXPECT_EQ(onIndex.GetCurrent(), &c);
  FConstantCursor beforeFirst(&list, -1);
  EXPECT_FALSE(beforeFirst.IsPositioned());
  FConstantCursor onElement(&list, &b);
  EXPECT_EQ(onElement.GetCurrent(), &b);
  EXPECT_TRUE(onElement.MoveTo(&a));
  // The failed move also gives up the place on a, so the cursor no longer stands anywhere.
  EXPECT_FALSE(onElement.MoveToIndex(-1));
  EXPECT_FALSE(onElement.IsSameAs(onIndex));
  EXPECT_TRUE(onIndex.IsSameAs(FConstantCursor(&list, &c)));
}

TEST_F(Cursor, AForwardLoopOfRemovalsVisitsEachElementOnce) {
  list.SetCurrent(&b);
  std::vector<LONG> visited;
  FListUpdator updator(&list);
  EXPECT_TRUE(updator.GetIsUpdator());
  // Each element removed is the head, reached from no position, so the cursor returns to no
  // position and Next finds the new head.
  while (updator.Next()) {
    FObject* current = updator.GetCurrent();
    visited.push_back(IdOf(current));
    EXPECT_EQ(updator.RemoveCurrent(), current);
  }
  EXPECT_EQ(visited, (std::vector<LONG>{1, 2, 3}));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetCurrent(), nullptr);  // the list's mark went with its element
}

TEST_F(Cursor, RemovingSomeElementsKeepsTheWalkGoing) {
  FItem d{4, "d"};
  list.Add(&d);
  std::vector<LONG> visited;
  FConstantCursor cursor(&list);
  while (cursor.Next()) {
    visited.push_back(IdOf(cursor.GetCurrent()));
    // Removing 2 steps back to 1, and Next then reaches 3. Removing 4 steps back to 3, and Next
    // ends the walk.
    if (IdOf(cursor.GetCurrent()) % 2 == 0) {
      EXPECT_NE(cursor.RemoveCurrent(), nullptr);
    }
  }
  EXPECT_EQ(visited, (std::vector<LONG>{1, 2, 3, 4}));
  EXPECT_EQ(Walk(list), (std::vector<LONG>{1, 3}));
}

TEST_F(Cursor, InsertingAroundTheCursor) {
  FItem x{10, "x"}, y{11, "y"}, z{12, "z"};
  FConstantCursor cursor(&list);
  EXPECT_TRUE(cursor.InsertBefore(&x));  // unpositioned: at the head, still unpositioned
  EXPECT_FALSE(cursor.IsPositioned());
  EXPECT_EQ(Walk(list), (std::vector<LONG>{10, 1, 2, 3}));

  cursor.Next();
  cursor.Next();  // on a, having left x
  EXPECT_TRUE(cursor.InsertBefore(&y));
  EXPECT_EQ(cursor.GetCurrent(), &a);
  EXPECT_EQ(cursor.GetPreviousElement(), &y);  // the node right before moved to the new one
  // The cursor came from y, not from b, so inserting between a and b leaves the place to step back
  // to unchanged.
  EXPECT_TRUE(cursor.InsertAfter(&z));
  EXPECT_EQ(Walk(list), (std::vector<LONG>{10, 11, 1, 12, 2, 3}));
  // The cursor steps back to y, whose follower is now z.
  EXPECT_EQ(cursor.RemoveCurrent(), &a);
  EXPECT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrent(), &z);
}

TEST_F(Cursor, ReplaceDeletesOnlyWhatAnOwningCursorOwns) {
  Counted::alive = 0;
  FObjectList owner;
  owner.Add(new Counted(1));
  owner.Add(new Counted(2));
  {
    FConstantCursor cursor(&owner);
    cursor.Next();
    EXPECT_FALSE(cursor.Replace(nullptr));
    EXPECT_TRUE(cursor.Replace(new Counted(5)));
    // Three were made and the replaced one was deleted.
    EXPECT_EQ(Counted::alive, 2);  // the old element went
  }
  Counted* keep = new Counted(6);
  // Fetched before the replacement, because afterwards the list no longer leads to it.
  FObject* second = owner.GetAtOrNull(1);
  {
    FConstantCursor onElement(&owner, second);  // built on an element: owns nothing
    EXPECT_TRUE(onElement.Replace(keep));
    EXPECT_EQ(Counted::alive, 3);
  }
  // The cursor did not delete the element it displaced and the list has let go of it, so it is
  // deleted here.
  delete second;
  FConstantCursor plain(&list);
  plain.Next();
  FItem other(7, "o");
  // The fixture's list does not own its items, so a is replaced without being deleted.
  EXPECT_TRUE(plain.Replace(&other));
  EXPECT_EQ(list.GetHeadOrNull(), &other);

  FConstantCursor deleter(&owner, 0);
  // Deletes the element with id 5 at the head; only the one with id 6 remains.
  EXPECT_TRUE(deleter.DeleteCurrent());
  EXPECT_EQ(Counted::alive, 1);
}

TEST_F(Cursor, PlainCursorLeavesTheMarks) {
  list.SetCurrent(&a);
  FListCursor cursor(&list);
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.RemoveCurrent(), &a);
  EXPECT_EQ(list.GetCurrent(), &a);  // stale on purpose: this cursor does not touch marks
  // Removing the head left the cursor on no element, so this step starts at the new head, b.
  // Inserting a before it restores the original order.
  EXPECT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrent(), &b);
  EXPECT_TRUE(cursor.InsertBefore(&a));
  EXPECT_EQ(Walk(list), (std::vector<LONG>{1, 2, 3}));
}

TEST(VoidList, CursorAndOwnership) {
  int values[3] = {1, 2, 3};
  FVoidList list;
  for (int& v : values) list.AddTail(&v);
  list.SetCurrent(&values[1]);
  FVoidUpdator cursor(&list);
  std::vector<int> seen;
  while (cursor.Next()) {
    seen.push_back(*static_cast<int*>(cursor.GetCurrent()));
    // Removing 2 steps back to 1, so 3 is still visited. It also clears the list's current mark,
    // which was set on that value.
    if (seen.back() == 2) cursor.RemoveCurrent();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  FVoidCursor back(&list);
  // From no position, Previous starts at the tail. With 2 gone, the element before the tail is the
  // first value.
  EXPECT_TRUE(back.Previous());
  EXPECT_EQ(back.GetCurrent(), &values[2]);
  EXPECT_EQ(back.PeekPrevious(), &values[0]);
  EXPECT_EQ(list.GetNodeData(nullptr), nullptr);

  Counted::alive = 0;
  {
    FMFCList owner;
    owner.SetOwnsElements(TRUE);
    owner.AddTail(static_cast<CObject*>(new Counted(1)));
    owner.AddTail(static_cast<CObject*>(new Counted(2)));
    FMFCList view;
    // If the copy owned the objects too, each would be deleted twice when the block ends; a final
    // count of 0 shows that each went once.
    view = owner;  // a non-owning copy
    EXPECT_EQ(view.GetCount(), 2);
  }
  EXPECT_EQ(Counted::alive, 0);
}
