/*
 * Makes a named group entity and searches a tree of groups by exact name.
 */
#include "airspace/airspace_group.h"

#include "airspace/airspace_entity.h"

FAirspaceGroup::FAirspaceGroup(const CString& name, FAirspaceGroup* parent)
    : FDrawingEntity(airspace_kinds::kGroup, parent, nullptr, name, CString()) {}

// Depth first: this group wins over its descendants, and children that are not groups are passed
// over.
FAirspaceGroup* FAirspaceGroup::FindGroup(const CString& name) {
  if (GetName() == name) return this;
  const FEntityOblist& children = GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    if (auto* group = dynamic_cast<FAirspaceGroup*>(FEntityList::EntityAt(children.GetNext(pos)))) {
      if (FAirspaceGroup* found = group->FindGroup(name)) return found;
    }
  }
  return nullptr;
}
