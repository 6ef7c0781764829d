// Entity lists and cursors: ownership, ordering, lookups by flags and names.
#include <gtest/gtest.h>

#include "drawing/test_drawings.h"
#include "foundation/ularge.h"
#include "map/test_drawing_document.h"

namespace {

std::vector<CString> NamesOf(const FPointerList& list) {
  std::vector<CString> names;
  // GetNext returns the member and moves the position on, so the loop needs no step of its own.
  // The names come in list order, which lets the tests check order and membership at once.
  for (POSITION pos = list.GetHeadPosition(); pos;) names.push_back(FEntityList::EntityAt(list.GetNext(pos))->GetName());
  return names;
}

TEST(EntityOblist, OwnsItsMembersAndDeletesThemWhereTheyAreRemoved) {
  DrawingApplication started;
  int deleted = 0;
  {
    FEntityOblist list;
    // Only "c" gets kind 9, so the later deletion by kind can hit nothing else.
    for (const char* name : {"a", "b", "c", "d"}) list.Add(new CountedEntity(name[0] == 'c' ? 9 : 3, name, deleted));
    auto* b = static_cast<FDrawingEntity*>(list.GetAtIndex(1));
    auto* child = AddChildEntity(b, 5, "b1");
    // With FALSE only the list's own members are searched, so the nested child is neither found
    // nor removed; TRUE reaches it and takes it out of its parent's child list.
    EXPECT_FALSE(list.RemoveEntity(child, FALSE));
    EXPECT_EQ(list.FindEntity(child, FALSE), nullptr);
    EXPECT_EQ(list.FindEntity(child, TRUE), child);
    EXPECT_TRUE(list.RemoveEntity(child, TRUE));
    EXPECT_EQ(b->GetChildList().GetCount(), 0);
    EXPECT_TRUE(list.RemoveEntity(b, FALSE));
    // Only "b" has counted. Its former child is not a counting entity, so removing that left the
    // counter at 0.
    EXPECT_EQ(deleted, 1);
    list.DeleteEntitiesOfKind(9);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(NamesOf(list), (std::vector<CString>{"a", "d"}));

    // Moved, not copied: the other list is left empty and nothing is deleted twice.
    FEntityOblist other;
    other.Add(new CountedEntity(3, "e", deleted));
    list.TakeAll(other);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(NamesOf(list), (std::vector<CString>{"a", "d", "e"}));
  }
  // Five counting entities were made and each was deleted once: "b" and "c" above, then "a", "d"
  // and the moved "e" with the list.
  EXPECT_EQ(deleted, 5);
}

TEST(EntityOblist, SortingByNameKeepsTheOrderOfNamesEqualButForCase) {
  DrawingApplication started;
  FEntityOblist list;
  for (const char* name : {"b", "A", "a", "B", "c"}) list.Add(NewEntity(3, name, nullptr).release());
  list.SortByName();
  // "A" was added before "a" and "b" before "B", and both pairs keep that order, since the
  // comparison ignores case and the sort is stable.
  EXPECT_EQ(NamesOf(list), (std::vector<CString>{"A", "a", "b", "B", "c"}));
  // "Ab" goes behind both spellings of "a" and before "b"; the null after it is ignored.
  list.InsertSortedByName(NewEntity(3, "Ab", nullptr).release());
  list.InsertSortedByName(nullptr);
  EXPECT_EQ(NamesOf(list), (std::vector<CString>{"A", "a", "Ab", "b", "B", "c"}));
}

TEST(EntityOblist, FindNextFlaggedGoesRoundFromTheHeadAndStopsBeforeItsStart) {
  DrawingApplication started;
  FEntityOblist list;
  std::vector<FDrawingEntity*> e;
  // Distinct flag patterns: the first has 0x10, the second none, the third both bits and the
  // fourth 0x20.
  for (DWORD flags : {0x10u, 0x0u, 0x30u, 0x20u}) {
    e.push_back(NewEntity(3, "e", nullptr).release());
    e.back()->SetFlags(flags);
    list.Add(e.back());
  }
  EXPECT_EQ(list.FindNextFlagged(e[0], 0x10), e[2]);
  // The fourth entity lacks 0x10, so the search wraps round to the head.
  EXPECT_EQ(list.FindNextFlagged(e[2], 0x10), e[0]);
  // All the bits asked for must be set: the first entity has only 0x10 of 0x30 and is passed over.
  EXPECT_EQ(list.FindNextFlagged(e[3], 0x30), e[2]);
  EXPECT_EQ(list.FindNextFlagged(e[2], 0x30), nullptr);  // only the start itself has both
  EXPECT_EQ(list.FindNextFlagged(nullptr, 0x10), nullptr);
  auto stranger = NewEntity(3, "x", nullptr);
  // A start that is not on the list finds nothing, though members with the flag exist.
  EXPECT_EQ(list.FindNextFlagged(stranger.get(), 0x10), nullptr);
}

TEST(EntityOblist, FindByNameByMode) {
  DrawingApplication started;
  FEntityOblist list;
  // "Y" exists twice, as a member and as a child of "X", so the entity found tells which level was
  // searched.
  auto* top = NewEntity(3, "Y", nullptr).release();
  AddChildEntity(top, 4, "Z");
  auto* x = NewEntity(3, "X", nullptr).release();
  FDrawingEntity* childY = AddChildEntity(x, 4, "Y");
  list.Add(top);
  list.Add(x);
  struct Case {
    const char* name;
    int mode;
    FDrawingEntity* found;
  };
  // The mode is a set of bits. 1 compares the list's own members and 2 their children. 4 also
  // accepts a member whose name begins the one asked for, as "Y" does "Yankee". 8 takes a dotted
  // name apart, "X" among the members and "Y" among the children of "X". Case counts, and an empty
  // name matches nothing.
  const Case cases[] = {
      {"Y", 1, top},
      {"Y", 2, childY},  // the top list's members are never compared
      {"Y", 0, nullptr},
      {"X.Y", 1 | 2, nullptr},
      {"X.Y", 1 | 2 | 8, childY},
      {"X.Y", 8, nullptr},  // 8 only with 1
      {"Yankee", 1 | 4, top},
      {"Yankee", 4, nullptr},
      {"y", 1 | 2, nullptr},
      {"", 1 | 2, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(list.FindByName(c.name, c.mode), c.found) << c.name << " " << c.mode;
}

TEST(EntityOblist, ReplaceTakesThePlaceAndDeletesTheOld) {
  DrawingApplication started;
  int deleted = 0;
  FEntityOblist list;
  auto* a = new CountedEntity(3, "a", deleted);
  auto* b = new CountedEntity(3, "b", deleted);
  list.Add(a);
  list.Add(b);
  list.SetCurrent(a);
  // Replacing an entity by itself is refused with a report; deleting the old one would delete the
  // new one too.
  list.Replace(a, a);
  EXPECT_NE(BoxTexts().at(0).find("EntOblst:Rep:E001"), std::string::npos);
  EXPECT_EQ(list.GetCurrent(), a);
  list.Replace(a, nullptr);
  auto stranger = NewEntity(3, "s", nullptr);
  auto replacement = NewEntity(3, "n", nullptr);
  // Passed with get, not release: a refused call takes no ownership, so both entities stay with
  // the test.
  list.Replace(stranger.get(), replacement.get());
  EXPECT_EQ(NamesOf(list), (std::vector<CString>{"a", "b"}));
  EXPECT_EQ(deleted, 0);
  list.Replace(a, replacement.release());
  EXPECT_EQ(NamesOf(list), (std::vector<CString>{"n", "b"}));
  EXPECT_EQ(deleted, 1);
  // The current entity was the one just deleted, so the list has to forget it.
  EXPECT_EQ(list.GetCurrent(), nullptr);
}

TEST(EntityOblist, JoinAnyAndTheChildBoundsOfAll) {
  DrawingApplication started;
  FEntityOblist list;
  EXPECT_TRUE(list.GetChildBoundsOfAll().IsUndefined());
  auto* first = NewEntity(3, "a", nullptr).release();
  first->AddLine(FGridLine(FGridPoint(0, 0), FGridPoint(100, 0)));
  AddChildEntity(first, 4, "c")->AddLine(FGridLine(FGridPoint(10, 10), FGridPoint(20, 40)));
  list.Add(first);
  // Only the child's line counts: (10, 10) to (20, 40) has its centre at (15, 25). With the
  // parent's own line the centre would be (50, 20).
  EXPECT_EQ(list.GetChildBoundsOfAll().GetCentre(), FGridPoint(15, 25));
  auto joined = NewEntity(3, "j", nullptr);
  joined->AddLine(FGridLine(FGridPoint(100, 0), FGridPoint(100, 50)));
  auto apart = NewEntity(3, "k", nullptr);
  apart->AddLine(FGridLine(FGridPoint(500, 500), FGridPoint(600, 600)));
  EXPECT_FALSE(list.JoinAny(nullptr, 1));
  EXPECT_FALSE(list.JoinAny(apart.get(), 1));
  // This entity starts at (100, 0), where the first one's line ends, so the first takes it over
  // and its current point moves to (100, 50). The refused one starts at (500, 500).
  EXPECT_TRUE(list.JoinAny(joined.get(), 1));
  EXPECT_EQ(first->GetCurrentPoint(), FGridPoint(100, 50));
}

TEST(EntityCursor, WalksByKindAndAnswersOffTheList) {
  DrawingApplication started;
  FEntityOblist list;
  for (DWORD kind : {3u, 7u, 4u, 7u}) list.Add(NewEntity(kind, CString("k") + CString(std::to_string(kind).c_str()), nullptr).release());
  static_cast<FDrawingEntity*>(list.GetAtIndex(0))->SetTitle("Area");
  FEntityCursor cursor(&list);
  // Before the first step the cursor stands on no entity and answers with empty values. IsKind(0)
  // is false all the same, although the kind reads as 0.
  EXPECT_EQ(cursor.GetKind(), 0u);
  EXPECT_FALSE(cursor.IsKind(0));
  EXPECT_FALSE(cursor.HasFlags(0, TRUE));
  EXPECT_EQ(cursor.GetName(), "");
  EXPECT_TRUE(cursor.GetBounds().IsUndefined());
  EXPECT_TRUE(cursor.GetThirdPoint().IsUndefined());
  // Kind 0 matches any entity, so the cursor lands on the first, of kind 3.
  EXPECT_TRUE(cursor.NextOfKind(0));
  EXPECT_EQ(cursor.GetTitle(), "Area");
  EXPECT_TRUE(cursor.NextOfKind(7));
  EXPECT_EQ(cursor.GetIndex(), 1);
  EXPECT_TRUE(cursor.NextOfKind(7));
  EXPECT_EQ(cursor.GetIndex(), 3);
  EXPECT_FALSE(cursor.NextOfKind(7));
  FEntityCursor ranged(&list);
  EXPECT_TRUE(ranged.NextKindInRange(FULarge(4, 6)));
  EXPECT_TRUE(ranged.IsKind(4));
  // A copy keeps the position and can be read on its own.
  FEntityCursor copy(ranged);
  EXPECT_EQ(copy.GetName(), "k4");
  EXPECT_FALSE(ranged.NextKindInRange(FULarge(4, 6)));

  // Unlike the cursors above, this one deletes while it walks. Both entities of kind 7 go, and the
  // walk carries on correctly past each gap.
  FEntityUpdator updator(&list);
  while (updator.NextOfKind(7)) updator.DeleteCurrent();
  EXPECT_EQ(NamesOf(list), (std::vector<CString>{"k3", "k4"}));
  EXPECT_EQ(updator.GetName(), "");
}

}  // namespace
