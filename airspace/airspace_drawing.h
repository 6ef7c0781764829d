#pragma once
// FAirspaceDrawing: a drawing child of an airspace entity (a zone's boundary, clipped or reused
// drawing, a NOTAM's circle, coordinates or reference). It has no attribute block. A reference
// drawing (306) shows the outline and bounds of the first entity it refers to.
#include <set>

#include "airspace/airspace_entity.h"

class FDWORDList;

namespace air_drawing_types {
constexpr DWORD kBoundary = 303;
constexpr DWORD kNotamCircle = 304;
constexpr DWORD kNotamCoordinates = 305;
constexpr DWORD kNotamReference = 306;
}  // namespace air_drawing_types

class FAirspaceDrawing : public FAirspaceEntity {
 public:
  FAirspaceDrawing(FAirspaceEntity* owner, const CString& name);
  // Named after the type's word ("NOTAM-QCIRCLE").
  FAirspaceDrawing(FAirspaceEntity* owner, DWORD drawingType);
  FAirspaceDrawing(const BYTE* record, FDrawingEntity* owner, FDrawings* container);

  // The entity's identifier, in parentheses, is appended to the drawing's (unless empty).
  void AddReference(FDrawingEntity* entity);
  const FPointerList& GetReferences() const { return references_; }
  void ForgetReferences(const std::set<const void*>& gone);
  // Copies of the list's commands whose codes the filter holds (all without one).
  void CopyCommands(const FCommandList& commands, const FDWORDList* filter);
  // Pieces of the outline smaller than 400 m both ways go; a closed outline's last piece counts
  // with its first.
  void DropSmallPieces();

  FGridRect GetBounds() const override;
  FCommandList* GetCommandList() override;
  BOOL IsHidden() const override;
  void AddFeaturesToLayer(ROroLayer* layer) override { (void)layer; }
  int WriteAttributes(FBinaryFile* file, LONG linkPosition) override;
  int ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) override;
  void MakeDrawingCopies(FEntityList& list) override;
  void MakeIdentifier() override;

 private:
  const FDrawingEntity* GetReferenced() const;

  FPointerList references_;
};
