/*
 * Holds one entity per name for quick lookup, the first in the list when a name repeats. Replace
 * and Forget keep the map level with the list, and Forget walks the list again only when a name
 * has lost its holder.
 */
#include "airspace/root_names.h"

#include <iterator>

#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"

FRootNames::FRootNames(const FEntityOblist& entities) : entities_(entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
    const CString name = entity->GetName();
    // Since emplace leaves an existing key alone, the earlier entity keeps a repeated name.
    if (!name.IsEmpty()) names_.emplace(name.str(), entity);
  }
}

FDrawingEntity* FRootNames::Find(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  const auto found = names_.find(name.str());
  return found == names_.end() ? nullptr : found->second;
}

void FRootNames::Replace(FDrawingEntity* old, FDrawingEntity* entity) {
  if (!entity) return;
  const CString name = entity->GetName();
  // Appended, the entity is the first of its name only when no other holds it.
  if (!name.IsEmpty()) {
    if (old)
      names_[name.str()] = entity;
    else
      names_.emplace(name.str(), entity);
  }
}

void FRootNames::Forget(const std::set<const void*>& gone) {
  std::set<std::string> lost;
  for (auto at = names_.begin(); at != names_.end();) {
    if (!gone.count(at->second)) {
      ++at;
      continue;
    }
    lost.insert(at->first);
    at = names_.erase(at);
  }
  if (lost.empty()) return;
  // With A and B both named X, forgetting A erases X and this walk gives it to B. It reads names
  // through the list's pointers, so deleted entities must be off the list by now.
  for (POSITION pos = entities_.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(entities_.GetNext(pos));
    const std::string name = entity->GetName().str();
    if (lost.count(name) && !gone.count(entity)) names_.emplace(name, entity);
  }
}
