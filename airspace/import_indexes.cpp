#include "airspace/import_indexes.h"

#include <iterator>

#include "drawing/drawing_entity.h"
#include "drawing/entity_list.h"

FImportIndexes::FImportIndexes(const FEntityOblist& entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
    const CString name = entity->GetName();
    if (!name.IsEmpty()) names_.emplace(name.str(), entity);
    bounds_.Add(entity);
  }
}

FDrawingEntity* FImportIndexes::Find(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  const auto found = names_.find(name.str());
  return found == names_.end() ? nullptr : found->second;
}

void FImportIndexes::Replace(FDrawingEntity* old, FDrawingEntity* entity) {
  if (old) bounds_.Remove(old);
  if (!entity) return;
  const CString name = entity->GetName();
  if (!name.IsEmpty()) {
    names_[name.str()] = entity;
    added_.insert(name.str());
  }
  bounds_.Add(entity);
}

void FImportIndexes::Forget(const std::set<const void*>& gone) {
  for (const void* entity : gone) bounds_.Remove(static_cast<const FDrawingEntity*>(entity));
  for (auto at = names_.begin(); at != names_.end();) at = gone.count(at->second) ? names_.erase(at) : std::next(at);
}

BOOL FImportIndexes::WasAddedByThisReading(const CString& name) const {
  return !name.IsEmpty() && added_.count(name.str()) != 0;
}

CString FImportIndexes::UnusedVariant(const CString& name) const {
  for (int number = 2;; ++number) {
    const CString variant = name + " (" + CString(std::to_string(number)) + ")";
    if (!WasAddedByThisReading(variant)) return variant;
  }
}
