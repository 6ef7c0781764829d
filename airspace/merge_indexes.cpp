#include "airspace/merge_indexes.h"

#include "drawing/entity_list.h"

FMergeIndexes::FMergeIndexes(const FEntityOblist& entities) : names_(entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) labels_.Add(FEntityList::EntityAt(entities.GetNext(pos)));
}

void FMergeIndexes::Replace(FDrawingEntity* old, FDrawingEntity* entity) {
  names_.Replace(old, entity);
  labels_.Remove(old);
  labels_.Add(entity);
}

void FMergeIndexes::Forget(const std::set<const void*>& gone) {
  names_.Forget(gone);
  for (const void* entity : gone) labels_.Remove(static_cast<const FDrawingEntity*>(entity));
}
