/*
 * Exercises the linked lists through their public calls: positions, removal during a walk, joining
 * lists and copying. The object tests share a fixture of six tags and an empty list, and read it
 * back in both directions, since one broken link can leave the other direction looking right.
 */
#include "platform/core/linked_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Tag : CObject {
  explicit Tag(int v) : value(v) {}
  int value;
};

// The cast holds because these tests put only Tag objects in the list. GetNext returns the element
// and moves pos in one call, so the loop has no step of its own.
std::vector<int> Forward(const CObList& list) {
  std::vector<int> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<Tag*>(list.GetNext(pos))->value);
  return out;
}

std::vector<int> Backward(const CObList& list) {
  std::vector<int> out;
  for (POSITION pos = list.GetTailPosition(); pos;) out.push_back(static_cast<Tag*>(list.GetPrev(pos))->value);
  return out;
}

class ObjectListTest : public ::testing::Test {
 protected:
  Tag t[6]{Tag(0), Tag(1), Tag(2), Tag(3), Tag(4), Tag(5)};
  CObList list;
};

}  // namespace

TEST_F(ObjectListTest, PositionsInsertAndFind) {
  list.AddTail(&t[2]);
  list.AddHead(&t[0]);
  POSITION two = list.Find(&t[2]);
  // Starting from 0, 2, the inserts give 0 1 2, then 0 1 2 4, then 0 1 2 3 4, and the position two
  // stays usable throughout.
  list.InsertBefore(two, &t[1]);
  POSITION four = list.InsertAfter(two, &t[4]);
  list.InsertBefore(four, &t[3]);
  list.InsertAfter(nullptr, &t[5]);  // null: at the tail
  EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Backward(list), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(list.GetCount(), 6);

  EXPECT_EQ(list.GetAt(list.FindIndex(3)), &t[3]);
  EXPECT_EQ(list.FindIndex(6), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  // The list becomes 0, 3, 2, 3, 4, 5, so the same pointer sits at indexes 1 and 3 for the
  // searches below.
  list.SetAt(list.FindIndex(1), &t[3]);
  POSITION first3 = list.Find(&t[3]);
  EXPECT_EQ(first3, list.FindIndex(1));
  EXPECT_EQ(list.Find(&t[3], first3), list.FindIndex(3));  // search starts after the position
  EXPECT_EQ(list.Find(&t[3], list.FindIndex(3)), nullptr);
}

TEST_F(ObjectListTest, RemovingDuringAWalkKeepsTheRestReachable) {
  for (Tag& tag : t) list.AddTail(&tag);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION here = pos;
    if (static_cast<Tag*>(list.GetNext(pos))->value % 2 == 0) list.RemoveAt(here);
  }
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Backward(list), (std::vector<int>{5, 3, 1}));

  // From 1, 3, 5 this leaves 1, 3; RemoveHead then leaves one element, which must be head and tail
  // at once.
  list.RemoveAt(list.GetTailPosition());
  EXPECT_EQ(list.RemoveHead(), &t[1]);
  EXPECT_EQ(list.GetHead(), &t[3]);
  EXPECT_EQ(list.GetTail(), &t[3]);
  EXPECT_EQ(list.RemoveTail(), &t[3]);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_THROW(list.GetHead(), std::out_of_range);
  EXPECT_THROW(list.RemoveTail(), std::out_of_range);
  POSITION none = nullptr;
  EXPECT_THROW(list.GetNext(none), std::out_of_range);
  list.AddTail(&t[0]);  // still usable after emptying
  EXPECT_EQ(Forward(list), (std::vector<int>{0}));
}

TEST_F(ObjectListTest, AddsAnotherListAtEitherEnd) {
  CObList other;
  other.AddTail(&t[1]);
  other.AddTail(&t[2]);
  list.AddTail(&t[0]);
  list.AddTail(&other);
  list.AddHead(&other);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 0, 1, 2}));
  // Five elements become ten, so copying has to stop at the tail the list had on entry.
  list.AddTail(&list);  // a list appended to itself doubles once
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(other.GetCount(), 2);
}

TEST(StringList, FindsByTextAndCopiesIndependently) {
  CStringList names;
  names.AddTail("alpha");
  // The explicit length carries the text past its NUL.
  names.AddTail(CString("be\0ta", 5));
  names.AddHead("omega");
  EXPECT_EQ(names.Find("alpha"), names.FindIndex(1));
  EXPECT_EQ(names.Find("be"), nullptr);  // embedded NUL: the whole text must match
  EXPECT_EQ(names.Find(CString("be\0ta", 5)), names.FindIndex(2));

  CStringList copy(names);
  copy.GetHead() = "changed";
  EXPECT_EQ(names.GetHead(), "omega");
  EXPECT_EQ(copy.RemoveHead(), "changed");
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(names.GetCount(), 3);
}
