#pragma once
// FDrawings: the container of one vector layer's root entities, with the layer's projection,
// bounds and record formats. The airspace and the chart backdrop derive from it and supply
// the layer file and the factory that turns a stored 52-byte record into an entity of their
// own classes. Destroying it deletes every root entity with its subtree.
#include "shapes/entity_list.h"
#include "foundation/container.h"
#include "foundation/record_format.h"
#include "foundation/string_list.h"

class FImportStatus;
class FProjection;
class ROroLayer;

class FDrawings : public FContainer {
 public:

  FDrawings(FProjection* projection, const CString& name);
  FDrawings(const FDrawings&) = delete;
  FDrawings& operator=(const FDrawings&) = delete;
  ~FDrawings() override;

  // The layer file's name.
  CString GetDisplayName() const override;

  // The layer's type word, written into its file.
  virtual CString GetTypeWord() const = 0;
  virtual int Import() { return 0; }
  // Deletes every root entity and recomputes the bounds; sendHint: the current document's
  // views are told.
  virtual void ClearAll(BOOL sendHint);
  // A new entity of the class the record's kind calls for, the record copied in; null for a
  // kind that is not the layer's own.
  virtual FDrawingEntity* CreateEntityFromBlock(const BYTE* record, FDrawingEntity* parent);

  FGridRect GetBounds() const { return bounds_; }
  FGridRect RecomputeBounds();
  FDrawingEntity* FindEntity(const FDrawingEntity* entity, BOOL deep) const { return entities_.FindEntity(entity, deep); }
  // Exactly that name, case-sensitive; null for an empty name.
  FDrawingEntity* FindEntityByName(const CString& name) const;
  // Replaces the root of the same name in place (deleting it), else appends; counted in the
  // status under "replaced" or "inserted".
  void AddOrReplaceEntity(FDrawingEntity* entity, FImportStatus& status);
  // The same with the root of the same name already found (null: none), by a caller that keeps
  // its own index of names.
  void AddOrReplaceEntity(FDrawingEntity* entity, FDrawingEntity* old, FImportStatus& status);
  // The same, handing the replaced root back instead of deleting it (null when none was).
  // at: the node old stands at, when the caller keeps it (null: it is looked for).
  FDrawingEntity* AddOrExchangeEntity(FDrawingEntity* entity, FDrawingEntity* old, FImportStatus& status,
                                      POSITION at = nullptr);
  int CountEntities() const;
  // Some root, tried in order, has a label within the distance of the point.
  BOOL HasLabelNear(const FGridPoint& point, double distance) const;
  int CountOfKind(DWORD kind) const;
  // Empties the list (its own RemoveAll), then collects from every root's subtree.
  void CollectByKind(FPointerList& list, DWORD kind, DWORD required, DWORD excluded) const;
  int CountCommandsOfType(LONG type) const;
  // Every root's map features; nothing for a null layer.
  void AddFeaturesToLayer(ROroLayer* layer) const;

  FEntityOblist& GetEntities() { return entities_; }
  const FEntityOblist& GetEntities() const { return entities_; }
  FProjection* GetProjection() const { return projection_; }
  WORD GetProjectionId() const { return projectionId_; }
  const CString& GetFilePath() const { return filePath_; }
  void SetFilePath(const CString& path) { filePath_ = path; }
  FStringList& GetStrings() { return strings_; }
  FPointerList& GetFirstObjects() { return firstObjects_; }
  FPointerList& GetSecondObjects() { return secondObjects_; }
  FFormatOblist& GetFormats() { return formats_; }
  CString& GetText() { return text_; }

 private:
  CString filePath_;
  FStringList strings_;
  FProjection* projection_;
  WORD projectionId_;
  FGridRect bounds_;
  FPointerList firstObjects_;
  FPointerList secondObjects_;
  FEntityOblist entities_;
  CString text_;
  FFormatOblist formats_;
};
