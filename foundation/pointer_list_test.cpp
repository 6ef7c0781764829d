/*
 * Checks the pointer lists with GoogleTest: null elements, the current and saved marks, position
 * texts, comparison, searching, reordering and ownership. Plain FPointerList objects mostly hold
 * items of the fixture, which no list may delete, while FObjectList objects are given heap items
 * of type Counted. Three probes make the results visible: Ids gives the order of a list,
 * Counted::alive the number of items not yet deleted, and BoxTexts the messages shown. Within a
 * test the steps build on each other, so a changed line can alter what the later ones expect.
 */
#include "foundation/pointer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "messages/test_run.h"

namespace {

// An item that counts how many of its kind are alive, to see who deletes what.
struct Counted : FItem {
  // Shared by the whole program, so a test that relies on it sets it to 0 first.
  static int alive;
  explicit Counted(LONG id, const CString& name = "c") : FItem(id, name) { ++alive; }
  ~Counted() override { --alive; }
};
int Counted::alive = 0;

// Assumes that each element that is not null is an FItem, as the cast is unchecked. A null element
// gives -999 instead of being read.
std::vector<LONG> Ids(const FPointerList& list) {
  std::vector<LONG> ids;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const FObject* element = FPointerList::ElementAt(list.GetNext(pos));
    ids.push_back(element ? static_cast<const FItem*>(element)->GetId() : -999);
  }
  return ids;
}

// Boxes shown so far, by their text.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : messages_testing::RunBoxes()) texts.push_back(box.text);
  return texts;
}

// GoogleTest builds a fresh fixture for each test, and its items outlive the lists declared in the
// test body.
class PointerList : public ::testing::Test {
 protected:
  FItem a{1, "a"}, b{2, "b"}, c{3, "c"};
};

}  // namespace

// A forced null is a real entry: it counts, and Includes finds it. HoldsElement still answers no,
// so the two differ only once a null is stored.
TEST_F(PointerList, NullElementsNeedForce) {
  FPointerList list;
  EXPECT_FALSE(list.Add(nullptr));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.Add(nullptr, TRUE));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(list.Includes(nullptr));
  EXPECT_FALSE(list.HoldsElement(nullptr));
  EXPECT_FALSE(list.AddTailIfSet(nullptr));
  EXPECT_FALSE(list.AddHeadIfSet(nullptr));
  EXPECT_TRUE(list.AddHeadAlways(nullptr));
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(PointerList, CurrentMarkByIndexAndStepping) {
  FPointerList list;
  for (FItem* item : {&a, &b, &c}) list.Add(item);
  // An index past the end lands on the tail (99 of 3 items gives c), while a negative one clears
  // the mark.
  EXPECT_EQ(list.SetCurrentAt(99), &c);
  EXPECT_TRUE(list.IsCurrentAtTail());
  EXPECT_EQ(list.SetCurrentAt(-1), nullptr);
  EXPECT_FALSE(list.HasCurrent());
  EXPECT_EQ(list.SetCurrentAt(1), &b);

  list.SetCurrent(&c);
  EXPECT_EQ(list.StepCurrent(FALSE), &c);  // no wrap: stays on the tail
  EXPECT_EQ(list.StepCurrent(TRUE), &a);   // wrap: back to the head
  EXPECT_EQ(list.StepCurrent(FALSE), &b);
  list.SetCurrent(nullptr);
  // With no mark set, a step goes to the head even without wrapping.
  EXPECT_EQ(list.StepCurrent(FALSE), &a);
  EXPECT_EQ(FPointerList().StepCurrent(TRUE), nullptr);

  list.SetCurrent(&c);
  // Unlike StepCurrent(FALSE), which stays on the tail, this runs off the end and leaves no mark,
  // so the next call starts over at the head.
  EXPECT_EQ(list.AdvanceCurrent(), nullptr);  // past the tail
  EXPECT_EQ(list.AdvanceCurrent(), &a);       // from no mark to the head

  FItem stranger(9, "x");
  EXPECT_EQ(list.SetCurrent(&stranger), &a);  // returns the previous mark
  EXPECT_EQ(list.GetCurrent(), nullptr);      // an element not held clears the mark
}

TEST_F(PointerList, RemovingClearsTheMarksThatPointAtTheElement) {
  FPointerList list;
  for (FItem* item : {&a, &b, &c}) list.Add(item);
  list.SetCurrent(&c);
  list.SetSaved(&c);
  EXPECT_EQ(list.PopTail(), &c);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_EQ(list.GetSaved(), nullptr);

  // Back to a, b, c, so that the head can be popped with both marks on it.
  list.Add(&c);
  list.SetCurrent(&a);
  list.SetSaved(&a);
  EXPECT_EQ(list.PopHead(), &a);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_EQ(list.GetSaved(), &a);  // PopHead leaves the saved mark

  list.SetCurrent(&c);
  list.SetSaved(&c);
  // TakeTail leaves the saved mark on an element that is no longer held, where PopTail cleared it.
  EXPECT_EQ(list.TakeTail(), &c);
  EXPECT_EQ(list.GetSaved(), &c);
  list.Add(&c);
  list.SetSaved(&c);
  EXPECT_EQ(list.RemoveElement(&c), &c);
  EXPECT_EQ(list.GetSaved(), nullptr);
  EXPECT_EQ(list.RemoveElement(&c), nullptr);

  list.SetSaved(&b);
  // Restoring moves the saved mark into the current one and empties it, which is why a second
  // restore fails.
  EXPECT_TRUE(list.RestoreSavedCurrent());
  EXPECT_EQ(list.GetCurrent(), &b);
  EXPECT_EQ(list.GetSaved(), nullptr);
  EXPECT_FALSE(list.RestoreSavedCurrent());
}

TEST_F(PointerList, PositionText) {
  FPointerList list;
  std::vector<std::unique_ptr<FItem>> items;
  for (int i = 0; i < 12; ++i) {
    items.push_back(std::make_unique<FItem>(i, "x"));
    list.Add(items.back().get());
  }
  EXPECT_EQ(list.GetPositionText(items[2].get()), "3/12");
  list.SetSaved(items[5].get());
  // The suffix tells that a saved mark exists, not that it is on this element: the mark is on
  // index 5, the text is for index 2.
  EXPECT_EQ(list.GetPositionText(items[2].get()), "3/12 (P)");
  EXPECT_EQ(list.GetPositionText(&a), "");
  EXPECT_EQ(list.GetCurrentPositionText(), "");
}

// Order does not matter but the number of repeats does. In the third case both lists have three
// entries and the same distinct elements, yet b, b against a, a makes them differ. Each pair is
// compared both ways round.
TEST_F(PointerList, SameElementsCountsRepeats) {
  struct Case {
    std::vector<FItem*> first, second;
    bool same;
  } cases[] = {{{&a, &b, &a}, {&a, &a, &b}, true},
               {{&a, &b}, {&a, &b, &b}, false},
               {{&a, &b, &b}, {&a, &a, &b}, false},
               {{}, {}, true}};
  for (const auto& k : cases) {
    FPointerList first, second;
    for (FItem* e : k.first) first.Add(e);
    for (FItem* e : k.second) second.Add(e);
    EXPECT_EQ(first.HasSameElements(&second), k.same);
    EXPECT_EQ(second.HasSameElements(&first), k.same);
    EXPECT_EQ(first.GetCount(), static_cast<INT_PTR>(k.first.size()));  // left unchanged
  }
  FPointerList list;
  EXPECT_FALSE(list.HasSameElements(nullptr));
}

TEST_F(PointerList, FindingAndReading) {
  FPointerList list;
  for (FItem* item : {&a, &b, &c}) list.Add(item);
  EXPECT_EQ(list.IndexOf(&c), 2);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
  EXPECT_EQ(list.GetAtOrNull(3), nullptr);
  EXPECT_EQ(list.GetAtOrNull(-1), nullptr);
  EXPECT_EQ(list.GetAtOr(5, &a), &a);
  EXPECT_EQ(list.GetAtOrLast(5, TRUE), &c);
  EXPECT_EQ(list.GetAtOrLast(5, FALSE), nullptr);
  EXPECT_EQ(list.GetNextAfter(nullptr), &a);
  EXPECT_EQ(list.GetNextAfter(&b), &c);
  EXPECT_EQ(list.GetNextAfter(&c), nullptr);
  // Shares the text "B" but is not in the list, so a search must return b or nothing. TRUE asks
  // for the exact case, which "b" does not meet.
  FItem stranger(9, "B");
  EXPECT_EQ(list.GetNextAfter(&stranger), nullptr);
  EXPECT_EQ(list.FindByDisplayName("B", FALSE), &b);
  EXPECT_EQ(list.FindByDisplayName("B", TRUE), nullptr);
  EXPECT_EQ(list.FindByDisplayName("", FALSE), nullptr);
  EXPECT_EQ(list.FindElement(&stranger), nullptr);
}

TEST_F(PointerList, Reordering) {
  FPointerList list;
  for (FItem* item : {&a, &b, &c}) list.Add(item);
  list.SetCurrent(&c);
  list.MoveToHead(&c);
  EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 1, 2}));
  EXPECT_EQ(list.GetCurrent(), &c);
  // TRUE moves the head to the tail (3,1,2 becomes 1,2,3), and FALSE moves the tail to the head.
  EXPECT_TRUE(list.Rotate(TRUE));
  EXPECT_EQ(Ids(list), (std::vector<LONG>{1, 2, 3}));
  EXPECT_TRUE(list.Rotate(FALSE));
  EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 1, 2}));
  FPointerList single(&a);
  EXPECT_FALSE(single.Rotate(TRUE));

  // The result tells whether the element is in the list afterwards; one that comes back goes to
  // the tail.
  EXPECT_FALSE(list.Toggle(&b));
  EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 1}));
  EXPECT_TRUE(list.Toggle(&b));
  EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 1, 2}));
  // The first argument is the neighbour, the second the element put after it. b is already held,
  // and is now held twice.
  EXPECT_TRUE(list.InsertNextTo(&c, &b, TRUE));
  EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 2, 1, 2}));
  EXPECT_FALSE(list.InsertNextTo(nullptr, &b, TRUE));
  EXPECT_FALSE(list.AddUnique(&a));

  // Array elements have rising addresses, so the sorted order must be the index order, whatever
  // the order of insertion.
  FItem items[3];
  FPointerList sorted;
  sorted.InsertSortedByAddress(&items[2]);
  sorted.InsertSortedByAddress(&items[0]);
  sorted.InsertSortedByAddress(&items[1]);
  EXPECT_FALSE(sorted.InsertSortedByAddressUnique(&items[1]));
  EXPECT_EQ(sorted.GetAtOrNull(0), &items[0]);
  EXPECT_EQ(sorted.GetAtOrNull(2), &items[2]);
}

TEST_F(PointerList, OwningListsDeleteTheirElements) {
  Counted::alive = 0;
  {
    FObjectList owner;
    owner.Add(new Counted(1));
    owner.Add(new Counted(2));
    owner.Add(new Counted(3));
    FObject* second = owner.GetAtOrNull(1);
    EXPECT_TRUE(owner.DeleteElement(second));
    EXPECT_EQ(Counted::alive, 2);

    FPointerList view(owner);  // a non-owning copy shares the pointers
    EXPECT_EQ(view.GetCount(), 2);
    view.RemoveAll();
    EXPECT_EQ(Counted::alive, 2);

    // Two owners of the same items would delete them twice, so the source is left empty.
    FObjectList taker(owner);  // takes the elements over
    EXPECT_TRUE(owner.IsEmpty());
    EXPECT_EQ(taker.GetCount(), 2);
    auto held = std::make_unique<Counted>(4);
    EXPECT_TRUE(taker.AddAndRelease(held));
    EXPECT_EQ(held, nullptr);
  }
  // Checked after the inner block, once the lists are destroyed: taker held items 1, 3 and 4.
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(PointerList, CopiesBetweenOwningListsAreRefusedAndReported) {
  // Collects the logic errors and boxes checked below, so it must exist before the first refused
  // call.
  FTestRun app;
  Counted::alive = 0;
  FObjectList first, second;
  first.GetItem().SetName("first");
  second.GetItem().SetName("second");
  first.Add(new Counted(1));
  second.Add(new Counted(2));

  // This and the next three refused calls leave the lists as they were and report one logic error
  // each, in the order of the texts below.
  first = second;
  EXPECT_EQ(Ids(first), (std::vector<LONG>{1}));
  EXPECT_FALSE(first.AddAll(second));
  EXPECT_EQ(first.GetCount(), 1);
  FPointerList plain;
  plain.Add(&a);
  EXPECT_FALSE(plain.DeleteElement(&a));
  EXPECT_EQ(plain.GetCount(), 1);
  plain.DeleteList(first);
  EXPECT_EQ(app.GetLogicErrors(), 4);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'PtrLst:op=:E001'",
                                                  "E0501  Logic error detected at: 'PtrLst:Add3:E001'",
                                                  "E0501  Logic error detected at: 'PtrLst:Del1:E001'",
                                                  "E0501  Logic error detected at: 'PtrLst:Del3:E001'"}));

  // A plain list and an owning one may share: the owner keeps the ownership.
  FPointerList view;
  view.AddAll(first);
  EXPECT_TRUE(first.AddAll(plain));
  EXPECT_EQ(first.GetCount(), 2);
  // Taken out without being deleted. Left in, a fixture member would be deleted by the owning
  // list.
  first.RemoveElement(&a);
  // Deletes from the owner the elements that view lists, here item 1. Item 2 stays alive in
  // second, hence the count of 1.
  first.DeleteList(view);
  EXPECT_TRUE(first.IsEmpty());
  EXPECT_EQ(Counted::alive, 1);
}
