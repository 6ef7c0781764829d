#pragma once
// FAirspaceGroup: a group entity of the airspace's hierarchy (kind 0, never stored), named
// after the leading part that the names of its zones share. It owns its sub-groups and refers
// to the zones of its name without owning them.
#include "shapes/drawing_entity.h"

class FAirspaceGroup : public FDrawingEntity {
 public:
  explicit FAirspaceGroup(const CString& name, FAirspaceGroup* parent = nullptr);

  const FPointerList& GetReferences() const { return references_; }
  void AddReference(FDrawingEntity* entity) { references_.Add(entity); }
  // This group or a sub-group of the name; null when none.
  FAirspaceGroup* FindGroup(const CString& name);

 private:
  FPointerList references_;
};
