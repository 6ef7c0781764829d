// The entity tree: lookups, names inherited and joined up the tree, flags, counts and labels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shapes/drawing_entity.h"
#include "foundation/ularge_list.h"
#include "map/test_drawing_document.h"

namespace {

// root (kind 1) > a (kind 2) > [a1 (kind 3), a2 (kind 3)]; root > b (kind 3)
struct Tree {
  // Siblings are added in this order on purpose: a depth-first walk from the root then meets a1,
  // a2, b, which the collecting test relies on.
  Tree() {
    root = std::make_unique<FDrawingEntity>(1, nullptr, nullptr, "EGTT", "London");
    a = Add(root.get(), 2, "TMA", "");
    a1 = Add(a, 3, "1", "Part");
    a2 = Add(a, 3, "2", "");
    b = Add(root.get(), 3, "CTA", "Control");
  }
  static FDrawingEntity* Add(FDrawingEntity* parent, DWORD kind, const char* name, const char* title) {
    auto* child = new FDrawingEntity(kind, parent, nullptr, name, title);
    parent->AddChild(child);
    return child;
  }
  // Only the root is held by an owning pointer. The raw pointers beside it are usable only while
  // their entities exist, so a test that deletes one must not touch it again.
  std::unique_ptr<FDrawingEntity> root;
  FDrawingEntity* a;
  FDrawingEntity* a1;
  FDrawingEntity* a2;
  FDrawingEntity* b;
};

TEST(EntityTree, LookupsWalkDownDepthFirstAndUpToTheRoot) {
  // Declared before the tree, so it is destroyed after it; keep that order in each test.
  DrawingApplication started;
  Tree t;
  // Counted in steps up to the root: a1 to a to root gives 2.
  EXPECT_EQ(t.a1->GetDepth(), 2);
  EXPECT_EQ(t.a1->GetLevel(3), 0);  // of the kind asked, however deep
  EXPECT_EQ(t.a1->GetLevel(2), 2);
  EXPECT_EQ(t.root->GetLevel(9), 0);
  EXPECT_EQ(t.a2->FindSelfOrAncestorOfKind(1), t.root.get());
  EXPECT_EQ(t.a2->FindSelfOrAncestorOfKind(7), nullptr);
  EXPECT_TRUE(t.a2->IsWithin(t.a));
  // An entity is within itself, whereas ContainsDescendant below leaves the starting entity out.
  EXPECT_TRUE(t.a2->IsWithin(t.a2));
  EXPECT_FALSE(t.a->IsWithin(t.a2));
  EXPECT_FALSE(t.a->IsWithin(nullptr));
  EXPECT_EQ(t.root->FindDescendant(t.a2), t.a2);
  EXPECT_EQ(t.a->FindDescendant(t.b), nullptr);
  EXPECT_TRUE(t.root->ContainsDescendant(t.a2));
  EXPECT_FALSE(t.root->ContainsDescendant(t.root.get()));
  // Entity a is kind 2 and is passed over; a1 and a2 are kind 3 but one level too deep, so b is
  // the answer.
  EXPECT_EQ(t.root->FindChildOfKind(3), t.b);  // children only

  t.a1->SetFlags(0x3);
  t.a2->SetFlags(0x5);
  t.b->SetFlags(0x1);
  struct Case {
    DWORD required, excluded;
    std::vector<FDrawingEntity*> found;
  };
  // Excluding 0x4 drops a2, whose flags are 0x5. Requiring 0x3 needs both bits: 0x5 and 0x1 each
  // have only the low one, so a1 alone remains. Comparing vectors checks the order as well as the
  // members.
  for (const Case& c : std::vector<Case>{{0, 0, {t.a1, t.a2, t.b}}, {0x1, 0x4, {t.a1, t.b}}, {0x3, 0, {t.a1}}}) {
    FPointerList list;
    t.root->CollectByKind(list, 3, c.required, c.excluded);
    std::vector<FDrawingEntity*> found;
    for (int i = 0; i < list.GetCount(); ++i) found.push_back(static_cast<FDrawingEntity*>(list.GetAtIndex(i)));
    EXPECT_EQ(found, c.found) << c.required << " " << c.excluded;
  }

  // Detaching takes b out of the tree without destroying it, leaving root, a, a1 and a2; the
  // caller must delete it.
  FDrawingEntity* detached = t.root->DetachChildOfKind(3);
  ASSERT_EQ(detached, t.b);
  EXPECT_EQ(t.root->CountEntities(), 4);
  delete detached;
  EXPECT_TRUE(t.root->RemoveDescendant(t.a2));
  FDrawingEntity stranger(3, nullptr, nullptr, "x", CString());
  EXPECT_FALSE(t.root->RemoveDescendant(&stranger));
  EXPECT_EQ(t.root->CountOfKind(3), 1);
}

TEST(EntityTree, NamesTitlesLabelsAndNotesComeDownTheTree) {
  DrawingApplication started;
  Tree t;
  EXPECT_EQ(t.root->GetQualifiedName(), "EGTT");
  EXPECT_EQ(t.a1->GetQualifiedName(), "EGTT.TMA.1");
  t.a->SetName("TMA.");
  EXPECT_EQ(t.a1->GetQualifiedName(), "EGTT.TMA.1");  // not doubled
  // The empty title of a adds neither text nor an extra space.
  EXPECT_EQ(t.a1->GetFullTitle(), "London Part");
  EXPECT_EQ(t.a2->GetInheritedTitle(), "London");
  // The overload with an output argument leaves it alone when neither the entity nor an ancestor
  // has a title, hence the "kept" seed.
  CString title = "kept";
  FDrawingEntity lone(3, nullptr, nullptr, "lone", CString());
  lone.GetInheritedTitle(title);
  EXPECT_EQ(title, "kept");
  t.a2->GetInheritedTitle(title);
  EXPECT_EQ(title, "London");

  t.a->SetLabelText("TMA");
  EXPECT_EQ(t.a2->GetInheritedLabel(), "TMA");
  // The label sits on a, which is not on the path from b to the root.
  EXPECT_EQ(t.b->GetInheritedLabel(), "");
  // A label command carries the inherited label.
  const FCommand* label = t.a2->AddLabel(FGridPoint(1, 1));
  EXPECT_EQ(label->GetLabel().GetText(), "TMA");

  FStringList notes;
  notes.Add("a", FALSE, TRUE);
  notes.Add("b", FALSE, TRUE);
  t.root->SetNotes(notes);
  EXPECT_EQ(t.root->GetNotesWithAncestors(), "a\r\nb");
  t.a1->SetNotes(FStringList::Of("c"));
  // Lines of one entity are joined by a single break, blocks of different entities by a blank
  // line. Entity a has no notes and leaves no gap.
  EXPECT_EQ(t.a1->GetNotesWithAncestors(), "a\r\nb\r\n\r\nc");
  // Inherited notes replace what the list held instead of being appended; with nothing to inherit,
  // as for lone, the old lines stay.
  FStringList inherited = FStringList::Of("old");
  t.a2->GetInheritedNotes(inherited);
  EXPECT_EQ(inherited.GetLines(), "a\r\nb");
  inherited = FStringList::Of("old");
  lone.GetInheritedNotes(inherited);
  EXPECT_EQ(inherited.GetLines(), "old");
}

TEST(EntityTree, FlagsCountsAndLabelCopies) {
  DrawingApplication started;
  Tree t;
  FDrawingEntity& e = *t.a1;
  e.SetFlags(0x5);
  // With TRUE all the given bits must be set, with FALSE one is enough: 0x5 and 0x6 share only
  // 0x4.
  EXPECT_TRUE(e.HasFlags(0x5, TRUE));
  EXPECT_FALSE(e.HasFlags(0x6, TRUE));
  EXPECT_TRUE(e.HasFlags(0x6, FALSE));
  // The result tells whether all the bits were set beforehand. First 0x5 gains the missing bit and
  // becomes 0x7; the second call finds both set and clears them, leaving 0x1.
  EXPECT_FALSE(e.ToggleFlags(0x6));  // only partly set: all set
  EXPECT_EQ(e.GetFlags(), 0x7u);
  EXPECT_TRUE(e.ToggleFlags(0x6));
  EXPECT_EQ(e.GetFlags(), 0x1u);
  EXPECT_FALSE(e.IsFlag1Clear());
  // Both ends of the range count, so 3 to 3 accepts kind 3.
  EXPECT_TRUE(e.IsKindInRange(FULarge(3, 3)));
  EXPECT_FALSE(e.IsKindInRange(FULarge(4, 9)));

  EXPECT_EQ(t.b->CountEntities(), 1);
  EXPECT_EQ(t.root->CountEntities(), 5);
  EXPECT_FALSE(t.b->HasContent());
  EXPECT_TRUE(t.a->HasContent());

  t.a1->MoveTo(FGridPoint(0, 0));
  t.a1->AddLineTo(FGridPoint(10, 0));
  t.a1->AddLineTo(FGridPoint(10, 10));
  t.a1->AddCircle(FGridPoint(0, 0), 5);
  t.a1->AddLabel(FGridPoint(3, 3));
  t.b->AddArc(FGridArc(FGridPoint(0, 0), FGridPoint(5, 0), FGridPoint(0, 5), 0));
  // Two lines and the circle make 3; the move and the label are not counted. With TRUE the root
  // adds the arc of b for 4, with FALSE it sees only its own commands, of which it has none.
  EXPECT_EQ(t.a1->CountDrawingCommands(FALSE), 3);
  EXPECT_EQ(t.root->CountDrawingCommands(TRUE), 4);
  EXPECT_EQ(t.root->CountDrawingCommands(FALSE), 0);
  EXPECT_EQ(t.a1->CountLabels(), 1);
  EXPECT_EQ(t.a1->GetPointCount(FALSE), 3);
  EXPECT_EQ(t.root->GetPointCount(TRUE), 5);
  // FALSE does not limit this count to the root's own commands, unlike the counts above: the label
  // belongs to a1.
  EXPECT_EQ(t.root->CountCommandsOfType(kDrawLabel, FScale(), FALSE), 1);
  EXPECT_EQ(t.root->CountCommandsOfType(kDrawLabel, FScale(2, 1), TRUE), 0);
  FULargeList scales;
  t.root->CollectScales(scales);
  EXPECT_EQ(scales.GetCount(), 5);

  const FGridRect bounds = t.a1->GetBounds();
  const FGridRect margin = t.a1->GetMarginBounds();
  // The margin is 500 on each side checked, with y growing upwards, so the top gains and the
  // bottom loses.
  EXPECT_DOUBLE_EQ(margin.Left(), bounds.Left() - 500);
  EXPECT_DOUBLE_EQ(margin.Top(), bounds.Top() + 500);
  EXPECT_DOUBLE_EQ(margin.Bottom(), bounds.Bottom() - 500);
  // The root has no commands of its own, and those of its children do not count here.
  EXPECT_TRUE(t.root->GetMarginBounds().IsUndefined());
  const FGridRect children = t.a->GetChildBounds();
  // The circle of a1 around (0, 0) with radius 5 reaches furthest left.
  EXPECT_DOUBLE_EQ(children.Left(), -5);
  EXPECT_TRUE(t.b->GetChildBounds().IsUndefined());

  // Copying labels from an entity without any keeps this one's.
  EXPECT_EQ(t.a1->CopyLabelsFrom(t.b), 0);
  EXPECT_EQ(t.a1->CopyLabelsFrom(nullptr), 0);
  EXPECT_EQ(t.a1->CountLabels(), 1);
  // Copying from itself must not lose or double the label.
  EXPECT_EQ(t.a1->CopyLabelsFrom(t.a1), 1);
  t.b->AddLabel(FGridPoint(1, 1));
  t.b->AddLabel(FGridPoint(2, 2));
  // The two labels replace the one a1 had, and b keeps its own.
  EXPECT_EQ(t.a1->CopyLabelsFrom(t.b), 2);
  EXPECT_EQ(t.a1->CountLabels(), 2);
  EXPECT_EQ(t.b->CountLabels(), 2);
  t.a1->SetLabelText("NEW");
  EXPECT_EQ(static_cast<FCommand*>(t.a1->GetCommands().GetTailOrNull())->GetLabel().GetText(), "NEW");
}

}  // namespace
