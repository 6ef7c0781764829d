// The drawings container: its roots, bounds, replacement by name and the hint of ClearAll.
#include <gtest/gtest.h>

#include "drawing/test_drawings.h"
#include "foundation/import_status.h"
#include "map/test_drawing_document.h"

namespace {

// Records the hint of each update in order and checks on the spot that neither a sender nor an
// object comes with it.
class HintDocument : public CDocument {
 public:
  void UpdateAllViews(CView* sender, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    EXPECT_FALSE(sender);
    EXPECT_FALSE(object);
  }
  std::vector<LPARAM> hints;
};

// Counts its own destruction in an integer of the test, which must therefore outlive the object.
class CountedObject : public FObject {
 public:
  explicit CountedObject(int& deleted) : deleted_(deleted) {}
  ~CountedObject() override { ++deleted_; }

 private:
  int& deleted_;
};

// The single line runs from corner to corner, so the bounds are the square itself. The caller gets
// a bare pointer and has to hand it to an owner.
FDrawingEntity* Square(const CString& name, double west, double south, double size) {
  auto entity = NewEntity(3, name, nullptr);
  entity->AddLine(FGridLine(FGridPoint(west, south), FGridPoint(west + size, south + size)));
  return entity.release();
}

TEST(Drawings, AddOrReplaceKeepsTheOrderAndCountsWhatHappened) {
  DrawingApplication started;
  TestDrawings layer;
  FImportStatus status;
  int deleted = 0;
  for (const char* name : {"A", "B", "C"}) layer.AddOrReplaceEntity(new CountedEntity(3, name, deleted), status);
  // A null entity is ignored: the inserted count stays at the three of the loop.
  layer.AddOrReplaceEntity(nullptr, status);
  EXPECT_EQ(status.GetInserted(), 3);
  auto* replacement = NewEntity(3, "B", nullptr).release();
  replacement->SetTitle("new");
  // An equal name replaces in place. The new entity gets index 1, the old "B" is deleted, the list
  // keeps three members, and the status counts one replaced and still three inserted.
  layer.AddOrReplaceEntity(replacement, status);
  EXPECT_EQ(layer.GetEntities().GetCount(), 3);
  EXPECT_EQ(layer.GetEntities().GetAtIndex(1), replacement);
  EXPECT_EQ(replacement->GetContainer(), &layer);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(status.GetInserted(), 3);
  EXPECT_EQ(status.GetReplaced(), 1);
  EXPECT_EQ(status.GetInformation(), 1);
  ASSERT_EQ(status.GetReportLines().GetCount(), 1);
  // A report line is an item whose name is the text of the line.
  EXPECT_EQ(static_cast<FItem*>(status.GetReportLines().GetHeadOrNull())->GetName(), "Info - definition for 'B' replaced");
  EXPECT_EQ(layer.FindEntityByName("B"), replacement);
  // Names are compared with their case, and an empty name finds nothing.
  EXPECT_EQ(layer.FindEntityByName("b"), nullptr);
  EXPECT_EQ(layer.FindEntityByName(""), nullptr);
}

TEST(Drawings, BoundsCountsAndCollections) {
  DrawingApplication started;
  TestDrawings layer;
  EXPECT_EQ(layer.GetProjectionId(), 1);
  EXPECT_TRUE(layer.RecomputeBounds().IsUndefined());
  FImportStatus status;
  layer.AddOrReplaceEntity(Square("a", 0, 0, 10), status);
  FDrawingEntity* b = Square("b", 100, 50, 10);
  layer.AddOrReplaceEntity(b, status);
  FDrawingEntity* child = AddChildEntity(b, 4, "b1");
  child->AddLabel(FGridPoint(105, 55));
  AddChildEntity(child, 4, "b2")->AddLabel(FGridPoint(106, 56));
  // "a" covers 0 to 10 both ways and "b" 100 to 110 by 50 to 60, so together they span 110 by 60
  // with the centre at (55, 30). The labels lie inside "b" and change nothing.
  EXPECT_EQ(layer.RecomputeBounds().GetCentre(), FGridPoint(55, 30));
  EXPECT_EQ(layer.GetBounds().GetCentre(), FGridPoint(55, 30));
  EXPECT_EQ(layer.CountEntities(), 4);
  EXPECT_EQ(layer.CountOfKind(4), 2);
  EXPECT_EQ(layer.CountCommandsOfType(kDrawLabel), 2);
  FPointerList collected;
  // The list already holds "b" when it is handed over. A count of 2 with child at the head shows
  // that the call empties it before gathering the two entities of kind 4, nested ones included.
  collected.Add(b);
  layer.CollectByKind(collected, 4, 0, 0);
  EXPECT_EQ(collected.GetCount(), 2);
  EXPECT_EQ(collected.GetHeadOrNull(), child);
  // FALSE looks at the roots only, TRUE through the whole tree.
  EXPECT_EQ(layer.FindEntity(child, FALSE), nullptr);
  EXPECT_EQ(layer.FindEntity(child, TRUE), child);
  // The tree reaches the container through its root.
  layer.SetFilePath("/data/Layers/Airspace.LYR");
  EXPECT_EQ(child->GetContainer(), &layer);
  EXPECT_EQ(child->GetContainerPath(), "/data/Layers/Airspace.LYR");
  EXPECT_EQ(child->GetProjection(), nullptr);
  EXPECT_EQ(layer.GetDisplayName(), "Airspace.LYR");
  // An entity in no container answers with an empty path.
  auto loose = NewEntity(3, "loose", nullptr);
  EXPECT_EQ(loose->GetContainerPath(), "");
}

TEST(Drawings, ClearAllSendsTheHintOnlyWhenAsked) {
  DrawingApplication started;
  HintDocument document;
  started.app.SetDefaultDocument(&document);
  TestDrawings layer;
  FImportStatus status;
  layer.AddOrReplaceEntity(Square("a", 0, 0, 10), status);
  layer.RecomputeBounds();
  // The bounds are undefined again whether or not the hint is asked for; only the update of the
  // views depends on the argument.
  layer.ClearAll(FALSE);
  EXPECT_TRUE(document.hints.empty());
  EXPECT_TRUE(layer.GetBounds().IsUndefined());
  layer.AddOrReplaceEntity(Square("a", 0, 0, 10), status);
  layer.ClearAll(TRUE);
  EXPECT_EQ(document.hints, (std::vector<LPARAM>{14}));
  EXPECT_TRUE(layer.GetEntities().IsEmpty());
  // HintDocument is a local that goes before started does, so the application must not be left
  // pointing to it.
  started.app.SetDefaultDocument(&started.document);
}

TEST(Drawings, DestroyingTheContainerDeletesEverythingItHolds) {
  DrawingApplication started;
  int deleted = 0;
  {
    TestDrawings layer;
    FImportStatus status;
    for (const char* name : {"a", "b"}) {
      auto* root = new CountedEntity(3, name, deleted);
      layer.AddOrReplaceEntity(root, status);
      AddChildEntity(AddChildEntity(root, 4, "c"), 5, "d");
    }
    layer.GetFirstObjects().Add(new CountedObject(deleted));
    layer.GetSecondObjects().Add(new CountedObject(deleted));
  }
  // Two roots and one object from each of the two object lists make four. The nested entities are
  // not of the counting type.
  EXPECT_EQ(deleted, 4);  // children are counted by LeakSanitizer
}

TEST(Drawings, TakingTheCommandsOfARootTakesItOffTheContainer) {
  DrawingApplication started;
  TestDrawings layer;
  FImportStatus status;
  FDrawingEntity* a = Square("a", 0, 0, 10);
  FDrawingEntity* b = Square("b", 10, 10, 10);
  layer.AddOrReplaceEntity(a, status);
  layer.AddOrReplaceEntity(b, status);
  // The one line of "b" joins the one of "a", giving two commands, and "b" leaves the container,
  // whose count drops from 2 to 1.
  a->TakeCommandsOf(b);
  EXPECT_EQ(layer.GetEntities().GetCount(), 1);
  EXPECT_EQ(a->GetCommandCount(), 2);
}

}  // namespace
