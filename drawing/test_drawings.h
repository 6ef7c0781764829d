#pragma once
// Helpers of the entity tests: a container whose factory makes entities by kind (3, 4, 5, 7
// and 8, as the airspace does; any other kind is refused), an entity whose attribute block
// holds its label, and a layer file with a root written at anchor 0.
#include <memory>
#include <string>

#include "shapes/drawing_entity.h"
#include "shapes/drawings.h"
#include "drawing/test_commands.h"
#include "foundation/block_header.h"
#include "foundation/reporting.h"
#include "storage/stored_text.h"

class LabelledEntity : public FDrawingEntity {
 public:
  using FDrawingEntity::FDrawingEntity;

  int WriteAttributes(FBinaryFile* file, LONG linkPosition) override {
    if (GetLabel().IsEmpty()) return 1;
    FBuffer buffer(FBuffer::GetStringLength(GetLabel()), file);
    if (!buffer.WriteString(GetLabel()) || !buffer.WriteToFile(file, TRUE, FALSE)) return 0;
    FBlockHeader32 link;
    link.SetFromBuffer(buffer);
    return link.WriteAt(file, linkPosition);
  }
  int ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) override {
    if (link.PointsNowhere()) return 1;
    FBuffer buffer(0, file);
    CString label;
    if (!buffer.LoadBlock(link, FALSE) || !buffer.ReadString(label)) {
      ReportCorrupt("TstEnt:RLoadAttrs:E001", buffer.Describe(), file);
      return 0;
    }
    label_ = label;
    return 1;
  }
};

class TestDrawings : public FDrawings {
 public:
  TestDrawings() : FDrawings(nullptr, "test layer") {}
  CString GetTypeWord() const override { return "test"; }
  FDrawingEntity* CreateEntityFromBlock(const BYTE* record, FDrawingEntity* parent) override {
    switch (FDrawingEntity::KindOfRecord(record)) {
      case 3: case 4: case 5: case 7: case 8:
        return new LabelledEntity(record, parent, parent ? nullptr : this);
      default: return nullptr;
    }
  }

  // The root whose link is at the position, read with its subtree into the roots; 1 when it
  // was read or the link names none.
  int ReloadRoot(FBinaryFile& file, LONG linkPosition, CWnd* progress = nullptr, LONG steps = 0) {
    FBlockHeader link;
    BYTE record[FDrawingEntity::kRecordLength];
    if (!link.ReadAt(file, linkPosition)) return 0;
    if (link.GetPosition() == -1) return 1;
    if (!file.ReadAt(link.GetPosition(), record, FDrawingEntity::kRecordLength)) return 0;
    FDrawingEntity* root = CreateEntityFromBlock(record, nullptr);
    if (!root) {
      ReportCorrupt("TstDrws:RLoadRoot:E001", CString(), &file);
      return 0;
    }
    GetEntities().Add(root);
    return root->Reload(&file, progress, steps);
  }
};

// Counts its own deletion, so that a test sees what a list or container deleted.
class CountedEntity : public FDrawingEntity {
 public:
  CountedEntity(DWORD kind, const CString& name, int& deleted)
      : FDrawingEntity(kind, nullptr, nullptr, name, CString()), deleted_(deleted) {}
  ~CountedEntity() override { ++deleted_; }

 private:
  int& deleted_;
};

inline std::unique_ptr<LabelledEntity> NewEntity(DWORD kind, const CString& name, FDrawingEntity* parent,
                                                 FDrawings* container = nullptr) {
  return std::make_unique<LabelledEntity>(kind, parent, container, name, CString());
}

// Adds a child of the kind and name to the parent.
inline LabelledEntity* AddChildEntity(FDrawingEntity* parent, DWORD kind, const CString& name) {
  auto child = NewEntity(kind, name, parent);
  LabelledEntity* added = child.get();
  parent->AddChild(child.release());
  return added;
}
