#pragma once
// FRootNames: the top-level entities of a list by name as FDrawings::FindEntityByName finds
// them (the name exactly, case kept; of a repeated name the first in the list), kept by the
// one that adds and deletes, so a lookup does not walk the list.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/cstring.h"

class FDrawingEntity;
class FEntityOblist;

class FRootNames {
 public:
  // The list outlives the names.
  explicit FRootNames(const FEntityOblist& entities);

  // Null for an empty or unknown name.
  FDrawingEntity* Find(const CString& name) const;
  // The entity has taken the old one's place (null: it was appended).
  void Replace(FDrawingEntity* old, FDrawingEntity* entity);
  // The entities are gone from the list; a name they held goes to the next root of that name.
  void Forget(const std::set<const void*>& gone);

 private:
  const FEntityOblist& entities_;
  std::unordered_map<std::string, FDrawingEntity*> names_;
};
