/*
 * Keeps three lookups over one list of roots in step: by name, by label and by list node. The
 * constructor fills them from the list as it stands; after that they stay right only if Replace
 * and Forget are told of every change.
 */
#include "airspace/merge_indexes.h"

#include "shapes/entity_list.h"

FMergeIndexes::FMergeIndexes(const FEntityOblist& entities) : entities_(entities), names_(entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    const FDrawingEntity* root = FEntityList::EntityAt(entities.GetNext(pos));
    labels_.Add(root);
    positions_.emplace(root, at);
  }
}

POSITION FMergeIndexes::PositionOf(const FDrawingEntity* root) const {
  const auto found = positions_.find(root);
  return found == positions_.end() ? nullptr : found->second;
}

void FMergeIndexes::Replace(FDrawingEntity* old, FDrawingEntity* entity) {
  names_.Replace(old, entity);
  labels_.Remove(old);
  labels_.Add(entity);
  // The old root's node must be read before its entry is erased, because the new entity inherits
  // it.
  POSITION at = old ? PositionOf(old) : entities_.GetTailPosition();
  if (old) positions_.erase(old);
  if (entity && at) positions_[entity] = at;
}

void FMergeIndexes::Forget(const std::set<const void*>& gone) {
  names_.Forget(gone);
  for (const void* entity : gone) {
    labels_.Remove(static_cast<const FDrawingEntity*>(entity));
    positions_.erase(static_cast<const FDrawingEntity*>(entity));
  }
}
